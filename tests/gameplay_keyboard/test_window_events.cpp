// What a player types and taps, sent as SDL events into SDL's own queue and read back by the
// window loop's poll, so they reach the game as a real keyboard's and touchpad's do: a frame's
// text of several characters, a symbol key the game has no name for, and a press and release
// that come in one poll (a touchpad's tap-to-click).
#include <SDL.h>

#include <vector>

#include "Scripts/_Common/ConsyaScript.h"
#include "Scripts/_Common/KeyboardScript.h"
#include "app/WindowInput.h"
#include "engine/ui/UiScreen.h"
#include "tests/gameplay_flow/SdlEventsFixture.h"

namespace {

SDL_Event keyEvent(Uint32 type, SDL_Keycode k) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

SDL_Event textEvent(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  return e;
}

const std::string kName = "Canvas/A/EnterName/NamePlayerBtn0/Text";
const std::string kCommand = "Canvas/A/Console/BG/Group/InputCmdField/Text";

}  // namespace

class WindowEventsTest : public SdlEventsTest {
 protected:
  // Queues the events, then runs one frame that reads them all in its poll, as the window's does.
  void frameWith(const std::vector<SDL_Event>& events) {
    for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    const glm::ivec2 size(eng::UiScreen::size());
    eng::InputFeed::beginFrame();
    input.poll(size, size);
    zk::GameLoop::frame(zk::kHeadlessFrame);
  }
  // The mouse's press and release at the centre of the element, both in the next poll.
  void tapInOnePoll(const std::string& path) {
    eng::GameObject* g = eng::GameObject::Find(path);
    ASSERT_TRUE(g && g->activeInHierarchy()) << path;
    const glm::vec2 p = zk::autoplay::screenCentre(*g);
    tapInOnePoll(static_cast<int>(p.x), static_cast<int>(eng::UiScreen::size().y - p.y));
  }
  // The same at a point of the window, from its top-left corner.
  void tapInOnePoll(int x, int y) {
    std::vector<SDL_Event> tap(2);
    for (SDL_Event& e : tap) {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    tap[0].type = SDL_MOUSEBUTTONDOWN;
    tap[1].type = SDL_MOUSEBUTTONUP;
    frameWith(tap);
  }
  MainScript* toNameEntry() {
    MainScript* m = startToMenu();
    click("Canvas/A/MainMenu/SinglePlayerBtn");
    EXPECT_TRUE(reach(m, Parda::EnterName));
    settle(m);
    m->names.enterNamePlayerBtnTexts[0]->text.clear();
    return m;
  }
  zk::WindowInput input;
};

// Eight letters typed between two frames all reach the name; the console takes - from a key
// the game has no name for, in the same frame as the command word, and Return enters the line.
TEST_F(WindowEventsTest, AFramesTextAndSymbolKeysAllType) {
  MainScript* m = toNameEntry();
  click("Canvas/A/EnterName/NamePlayerBtn0");
  std::vector<SDL_Event> typing;
  for (SDL_Keycode k = SDLK_a; k <= SDLK_h; ++k) typing.push_back(keyEvent(SDL_KEYDOWN, k));
  typing.push_back(textEvent("abcdefgh"));
  for (SDL_Keycode k = SDLK_a; k <= SDLK_h; ++k) typing.push_back(keyEvent(SDL_KEYUP, k));
  frameWith(typing);
  EXPECT_EQ(text(kName)->text, "abcdefgh");

  frameWith({keyEvent(SDL_KEYDOWN, SDLK_RETURN), keyEvent(SDL_KEYUP, SDLK_RETURN)});
  runFor(0.5);
  m->GameNameShow(false);
  m->SwitchScreen(Parda::Console);
  ASSERT_TRUE(reach(m, Parda::Console));
  settle(m);
  m->bChotOn = true;
  click(kCommand.substr(0, kCommand.size() - 5));
  frameWith({keyEvent(SDL_KEYDOWN, SDLK_c), textEvent("c"), keyEvent(SDL_KEYDOWN, SDLK_h), textEvent("h"),
             keyEvent(SDL_KEYDOWN, SDLK_MINUS), textEvent("-"), keyEvent(SDL_KEYUP, SDLK_c), keyEvent(SDL_KEYUP, SDLK_h),
             keyEvent(SDL_KEYUP, SDLK_MINUS)});
  EXPECT_EQ(text(kCommand)->text, "ch-");
  frameWith({keyEvent(SDL_KEYDOWN, SDLK_RETURN), keyEvent(SDL_KEYUP, SDLK_RETURN)});
  EXPECT_FALSE(m->bChotOn) << "\"ch-\" switched the cheat off";
  EXPECT_EQ(ConsyaScript::instance->outputStr, "Cheat: False\n");
}

// A tap-to-click on START with no name shows the name's error, and one on a setting's i shows
// its tooltip: the touch-down that hides them comes before the click of the same tap.
TEST_F(WindowEventsTest, ATapWhosePressAndReleaseShareAPollClicks) {
  MainScript* m = toNameEntry();
  tapInOnePoll("Canvas/A/EnterName/StartGameBtn");
  runFor(0.2);
  EXPECT_TRUE(shown("Canvas/A/EnterName/StartGameBtn/Error")) << "the empty name's error shows";
  tapInOnePoll(20, 20);  // well away from every control
  runFor(0.2);
  EXPECT_FALSE(shown("Canvas/A/EnterName/StartGameBtn/Error")) << "a touch elsewhere hides it";

  m->GoToSettings();
  ASSERT_TRUE(reach(m, Parda::Settings));
  settle(m);
  const std::string group = "Canvas/A/Settings/Box/Groups/Group0/";
  const auto tooltipScale = [&] { return eng::GameObject::Find(group + "SpinTooltipBtn1/Tooltip")->transform().localScale.x; };
  tapInOnePoll(group + "SpinTooltipBtn1");
  runFor(0.5);
  EXPECT_GT(tooltipScale(), 0.95f) << "the tooltip opens";
  tapInOnePoll(20, 20);
  runFor(0.5);
  EXPECT_LT(tooltipScale(), 0.05f) << "the next touch closes it";
}
