// Every screen from the keyboard and from a gamepad: the focus moves between the controls on
// screen, a press clicks the focused one, back and pause work, and the on-screen keyboard
// types with either.
#include <cstdio>

#include "Scripts/_Common/KeyboardScript.h"
#include "tests/gamepad/PadFixture.h"

using eng::FocusNavigator;

namespace {
const std::string kMenu = "Canvas/A/MainMenu/";
}

TEST_F(PadTest, ArrowsAndTabMoveTheFocusAndEnterPressesIt) {
  MainScript* m = startToMenu();
  EXPECT_FALSE(FocusNavigator::instance().shown());
  // The first key shows the focus on the first control, then moves it.
  tapKey(SDLK_DOWN);
  EXPECT_TRUE(FocusNavigator::instance().shown());
  EXPECT_EQ(focusedPath(), kMenu + "SinglePlayerBtn");
  const struct {
    std::vector<SDL_Keycode> keys;
    std::string to;
  } moves[] = {
      {{SDLK_DOWN}, "VsCpuBtn"},
      {{SDLK_DOWN}, "PassNPlayBtn"},
      {{SDLK_UP}, "VsCpuBtn"},
      {{SDLK_TAB}, "PassNPlayBtn"},
  };
  for (const auto& mv : moves) {
    for (SDL_Keycode k : mv.keys) tapKey(k);
    EXPECT_EQ(focusedPath(), kMenu + mv.to);
  }
  frame({key(SDL_KEYDOWN, SDLK_LSHIFT)});
  tapKey(SDLK_TAB);
  frame({key(SDL_KEYUP, SDLK_LSHIFT)});
  EXPECT_EQ(focusedPath(), kMenu + "VsCpuBtn");
  // Tab wraps from the last control to the first.
  const std::size_t n = FocusNavigator::instance().controls().size();
  for (std::size_t i = 0; i + 1 < n; ++i) tapKey(SDLK_TAB);
  EXPECT_EQ(focusedPath(), kMenu + "SinglePlayerBtn");
  tapKey(SDLK_RETURN);
  EXPECT_TRUE(reach(m, Parda::EnterName));
  // The mouse in use again takes the ring away.
  frame({[] {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 100;
    return e;
  }()});
  EXPECT_FALSE(FocusNavigator::instance().shown());
}

TEST_F(PadTest, AControllerPluggedInWhileTheGameRunsMovesPressesAndGoesBack) {
  MainScript* m = startToMenu();
  if (!plugPad()) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  tapPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focusedPath(), kMenu + "SinglePlayerBtn");
  // The stick past half-way is one step; back under a third and out again is the next.
  padAxis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
  padAxis(SDL_CONTROLLER_AXIS_LEFTY, 20000);
  EXPECT_EQ(focusedPath(), kMenu + "VsCpuBtn");
  padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  tapPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focusedPath(), kMenu + "PassNPlayBtn");
  tapPad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(reach(m, Parda::ModeSelect));
  tapPad(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(reach(m, Parda::MainMenu));
}

TEST_F(PadTest, StartPausesAndResumesAndBIsBackOnThePauseMenu) {
  MainScript* m = toLane();
  if (!plugPad()) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  tapPad(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(reach(m, Parda::Pause));
  EXPECT_TRUE(m->bGamePaused);
  tapPad(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(reach(m, Parda::InGame));
  EXPECT_FALSE(m->bGamePaused);
  tapPad(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(reach(m, Parda::Pause));
  tapPad(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(reach(m, Parda::InGame));
}

TEST_F(PadTest, TheOnScreenKeyboardTypesWithThePadAndEnter) {
  MainScript* m = startToMenu();
  if (!plugPad()) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  click(kMenu + "SinglePlayerBtn");
  ASSERT_TRUE(reach(m, Parda::EnterName));
  eng::Text* name = text("Canvas/A/EnterName/NamePlayerBtn0/Text");
  name->text.clear();
  tapKey(SDLK_DOWN);
  ASSERT_EQ(focusedPath(), "Canvas/A/EnterName/NamePlayerBtn0");
  tapPad(SDL_CONTROLLER_BUTTON_A);
  frames(30);
  ASSERT_TRUE(KeyboardScript::a);
  // The field is under the keyboard's outside-tap catcher now: the focus starts on the keys.
  tapPad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  const std::string first = focusedPath();
  EXPECT_NE(first.find("Canvas/A/Keyboard/BG/Parent/0/Btn0"), std::string::npos) << first;
  tapPad(SDL_CONTROLLER_BUTTON_A);
  tapPad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  tapKey(SDLK_RETURN);
  EXPECT_EQ(name->text.size(), 2u) << name->text;
  EXPECT_EQ(std::tolower(static_cast<unsigned char>(name->text[0])), 'q');
  EXPECT_EQ(std::tolower(static_cast<unsigned char>(name->text[1])), 'w');
  // Space types a space here, it does not press the focused key.
  tapKey(SDLK_SPACE);
  EXPECT_EQ(name->text.size(), 3u) << name->text;
  // B closes the keyboard first, as the back key does.
  tapPad(SDL_CONTROLLER_BUTTON_B);
  frames(30);
  EXPECT_FALSE(KeyboardScript::a);
  EXPECT_EQ(m->CurrentScreen(), Parda::EnterName);
}

TEST_F(PadTest, EnterOnANameTypedOnTheKeyboardIsDone) {
  MainScript* m = startToMenu();
  click(kMenu + "SinglePlayerBtn");
  ASSERT_TRUE(reach(m, Parda::EnterName));
  click("Canvas/A/EnterName/NamePlayerBtn0");
  frames(30);
  ASSERT_TRUE(KeyboardScript::a);
  ASSERT_FALSE(FocusNavigator::instance().shown());
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "ANA");
  frame({typed});
  tapKey(SDLK_RETURN);
  frames(30);
  EXPECT_FALSE(KeyboardScript::a);
  EXPECT_EQ(m->CurrentScreen(), Parda::EnterName);
  // A second Enter, with the keyboard down, starts the game.
  tapKey(SDLK_RETURN);
  frames(30);
  EXPECT_NE(m->CurrentScreen(), Parda::EnterName);
}
