// UiScreen: the window and viewport rectangle the UI is laid out in.
#include "engine/ui/UiScreen.h"

#include "engine/core/Log.h"

namespace eng {

namespace {
struct State {
  glm::vec2 window{540.0f, 960.0f};
  Rect viewport{0.0f, 0.0f, 540.0f, 960.0f};
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void UiScreen::set(glm::vec2 windowSize, const Rect& viewport) {
  if (!(viewport.width >= 1.0f && viewport.height >= 1.0f)) {
    log::warn("UI: ignoring a viewport with no area");
    return;
  }
  state().window = windowSize;
  state().viewport = viewport;
}

glm::vec2 UiScreen::windowSize() { return state().window; }
const Rect& UiScreen::viewport() { return state().viewport; }
void UiScreen::reset() { state() = State{}; }

}  // namespace eng
