// WindowInput: SDL's events turned into the engine's input for one frame — the mouse or the
// first finger as the pointer (in drawable pixels, origin lower-left), keys (Escape is the
// back key), typed text — plus what the window loop acts on itself.
#pragma once
#include <SDL_events.h>
#include <glm/vec2.hpp>

namespace zk {

struct WindowEvents {
  bool quit = false;
  bool focusLost = false;
  bool toggleFullscreen = false;
};

class WindowInput {
 public:
  // Feeds one event to eng::InputFeed; window and drawable sizes map positions on HiDPI.
  void handle(const SDL_Event& e, glm::ivec2 windowSize, glm::ivec2 drawableSize, WindowEvents& out);
  // Feeds every event SDL holds, in the order they came: one frame's worth.
  WindowEvents poll(glm::ivec2 windowSize, glm::ivec2 drawableSize);

 private:
  static constexpr SDL_FingerID kNoFinger = -1;
  SDL_FingerID finger_ = kNoFinger;  // the touch that is the pointer
};

}  // namespace zk
