// Application: the quit request the main loop honours at the end of a frame, and the hook
// the window calls when it loses the focus (the game pauses a throw in progress).
#pragma once
#include <functional>

namespace eng {

struct Application {
  static inline bool quitRequested = false;
  static void Quit() { quitRequested = true; }
  static inline std::function<void()> onFocusLost;
};

}  // namespace eng
