// UiScreen: where the UI is shown in the window. The window code sets the window size and the
// letterboxed portrait viewport the game is laid out in; headless runs keep 540x960 at 0,0.
// Pointer positions arrive in window pixels (origin lower-left); the UI works in viewport
// pixels, and the draw list is in viewport pixels too.
#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/RectTransform.h"

namespace eng {

struct UiScreen {
  // Both in window pixels, origin lower-left. A viewport with no area is ignored (logged).
  static void set(glm::vec2 windowSize, const Rect& viewport);
  static glm::vec2 windowSize();
  static const Rect& viewport();
  // The viewport's size: the "screen" canvases scale against.
  static glm::vec2 size() { return {viewport().width, viewport().height}; }
  static glm::vec2 windowToViewport(glm::vec2 p) { return p - glm::vec2(viewport().x, viewport().y); }
  static void reset();  // back to the headless default
};

}  // namespace eng
