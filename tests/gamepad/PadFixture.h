// The real game headless with its input coming through SDL's own queue and the window loop's
// poll: keys as a keyboard sends them, and a virtual game controller whose buttons and stick
// the test sets, opened by the poll when SDL reports it added.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/WindowInput.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiScreen.h"
#include "tests/gameplay_flow/FlowFixture.h"

class PadTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    if (pad_) SDL_JoystickClose(pad_);
    if (padIndex_ >= 0) SDL_JoystickDetachVirtual(padIndex_);
    input.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    FlowTest::TearDown();
  }
  // One frame whose poll reads what is queued.
  void frame(const std::vector<SDL_Event>& events = {}) {
    for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    const glm::ivec2 size(eng::UiScreen::size());
    eng::InputFeed::beginFrame();
    input->poll(size, size);
    zk::GameLoop::frame(zk::kHeadlessFrame);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  static SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
  }
  // A key pressed in one frame and let go in the next.
  void tapKey(SDL_Keycode k) {
    frame({key(SDL_KEYDOWN, k)});
    frame({key(SDL_KEYUP, k)});
  }
  // Plugs a virtual controller in; the next poll opens it.
  bool plugPad() {
    padIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    if (padIndex_ < 0) return false;
    pad_ = SDL_JoystickOpen(padIndex_);
    frame();
    return pad_ && input->controllers() == 1;
  }
  void padButton(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(pad_, b, down ? 1 : 0);
    frame();
  }
  void tapPad(SDL_GameControllerButton b) {
    padButton(b, true);
    padButton(b, false);
  }
  void padAxis(SDL_GameControllerAxis a, Sint16 v) {
    SDL_JoystickSetVirtualAxis(pad_, a, v);
    frame();
  }
  static std::string focusedPath() {
    eng::GameObject* g = eng::FocusNavigator::instance().focused();
    return g ? g->path() : "";
  }
  std::unique_ptr<zk::WindowInput> input = std::make_unique<zk::WindowInput>();

 private:
  int padIndex_ = -1;
  SDL_Joystick* pad_ = nullptr;
};
