// Input: the engine's input state for the current frame, read by the game through the static
// Input facade and written once per frame by a source (the window backend or an InputScript)
// through InputFeed. The pointer is the primary touch or mouse button; its position is in pixels
// with the origin at the lower-left corner of the window.
#pragma once
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/Key.h"

namespace eng {

class Input {
 public:
  // Button 0 is the primary pointer; every other button reads as never pressed.
  static bool getMouseButtonDown(int button);  // went down this frame
  static bool getMouseButton(int button);      // is down now
  static bool getMouseButtonUp(int button);    // went up this frame
  static glm::vec2 mousePosition();

  static bool getKeyDown(Key key);  // went down this frame
  static bool getKey(Key key);      // is held now
  static bool getKeyUp(Key key);    // went up this frame
  static bool anyKeyDown();         // some key went down this frame

  // The device's back key, reported as Escape, was released this frame.
  static bool escapeReleased() { return getKeyUp(Key::Escape); }

  // Characters typed this frame, UTF-8.
  static const std::string& inputString();
};

// The writing side. A source calls beginFrame() once at the start of each frame and then
// reports what happened since the last one. Both edges of a press and release that fall in the
// same frame are kept, so a quick tap is never lost.
class InputFeed {
 public:
  static void beginFrame();  // clears this frame's edges and text, keeps what is held
  static void pointerDown(float x, float y);
  static void pointerMove(float x, float y);
  static void pointerUp(float x, float y);
  // Auto-repeat of a key that is already held adds no new edge.
  static void keyDown(Key key);
  static void keyUp(Key key);
  static void text(std::string_view utf8);
  // Forgets everything, held keys and pointer included (a lost window focus; tests).
  static void reset();
};

}  // namespace eng
