// SDL's events as the game's input: the mouse in drawable pixels with the origin at the
// lower-left (HiDPI scaled), the first finger as the pointer, touch-made mouse events
// ignored, Escape as the back key, F11 and focus loss left to the window loop.
#include <gtest/gtest.h>

#include "app/WindowInput.h"
#include "engine/input/Input.h"

namespace {

// Builds raw SDL events by hand, feeds them through the window input one at a time, and reads the
// outcome back from the engine's static input queries. What the window loop must act on itself
// comes back as flags in a fresh result per event, so one event's flags can't leak into the next
// check. The input state is shared by the whole process, hence the reset on both sides of a test.
// Each test opens a single frame first, so press and release edges stay readable until it ends.
class WindowInputTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::InputFeed::reset(); }
  void TearDown() override { eng::InputFeed::reset(); }
  zk::WindowEvents send(SDL_Event e) {
    zk::WindowEvents out;
    input.handle(e, window, drawable, out);
    return out;
  }
  static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
  }
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
    return e;
  }
  static SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
  }
  zk::WindowInput input;
  glm::ivec2 window{540, 960}, drawable{1080, 1920};  // a HiDPI screen
};

}  // namespace

TEST_F(WindowInputTest, TheMouseIsThePointerInDrawablePixelsFromTheLowerLeft) {
  eng::InputFeed::beginFrame();
  send(mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
  EXPECT_TRUE(eng::Input::getMouseButtonDown(0));
  // The drawable is twice the window, so (100, 60) becomes (200, 120) from the top, and flipping y
  // gives 1920 - 120 = 1800.
  EXPECT_EQ(eng::Input::mousePosition(), glm::vec2(200, 1920 - 120));
  send(mouse(SDL_MOUSEMOTION, 270, 960));
  EXPECT_EQ(eng::Input::mousePosition(), glm::vec2(540, 0));
  send(mouse(SDL_MOUSEBUTTONUP, 270, 960));
  EXPECT_TRUE(eng::Input::getMouseButtonUp(0));
}

TEST_F(WindowInputTest, TheFirstFingerLeadsAndTouchMadeMouseEventsAreDropped) {
  eng::InputFeed::beginFrame();
  send(finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
  // Had this been taken as a real mouse, the pointer would have jumped to (20, 1900).
  send(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  // Finger coordinates are fractions of the window: 0.25 * 1080 = 270, and 0.75 down from the top
  // leaves 1920 - 1440 = 480.
  EXPECT_EQ(eng::Input::mousePosition(), glm::vec2(270, 480));
  send(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger is not the pointer
  send(finger(SDL_FINGERMOTION, 8, 0.9f, 0.1f));
  EXPECT_EQ(eng::Input::mousePosition(), glm::vec2(270, 480));
  // The lift carries its own position, and the pointer must end there, at the centre, not at the
  // last touch.
  send(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  EXPECT_TRUE(eng::Input::getMouseButtonUp(0));
  EXPECT_EQ(eng::Input::mousePosition(), glm::vec2(540, 960));
}

TEST_F(WindowInputTest, KeysTextAndWhatTheLoopDoesItself) {
  eng::InputFeed::beginFrame();
  send(key(SDL_KEYDOWN, SDLK_ESCAPE));
  send(key(SDL_KEYUP, SDLK_ESCAPE));
  EXPECT_TRUE(eng::Input::escapeReleased());
  // Q gets no key-up on purpose: it must still be held when the focus is lost below.
  send(key(SDL_KEYDOWN, SDLK_q));
  EXPECT_TRUE(eng::Input::getKey(eng::Key::Q));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "q");
  send(text);
  EXPECT_EQ(eng::Input::inputString(), "q");

  EXPECT_TRUE(send(key(SDL_KEYDOWN, SDLK_F11)).toggleFullscreen);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(send(quit).quit);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_TRUE(send(focus).focusLost);
  EXPECT_FALSE(eng::Input::getKey(eng::Key::Q)) << "a lost focus lets go of held keys";
}
