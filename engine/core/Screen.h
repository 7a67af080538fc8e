// Screen: the size in pixels of the area the game is laid out in (the letterboxed portrait
// viewport of the window, or the headless default 540x960).
#pragma once

namespace eng {

struct Screen {
  static inline int width = 540;
  static inline int height = 960;
};

}  // namespace eng
