// Application: the quit request the main loop honours at the end of a frame.
#pragma once

namespace eng {

struct Application {
  static inline bool quitRequested = false;
  static void Quit() { quitRequested = true; }
};

}  // namespace eng
