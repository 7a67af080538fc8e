// Screen transitions, the banner, the background fade, the loading interlude, the message
// box and the back key, in the real scenes.
#include "GameFixture.h"
#include "Scripts/screens/MessageBox.h"
#include "engine/core/Application.h"
#include "engine/ui/CanvasGroup.h"

using namespace eng;

// One frame into the collapse curScreen has not changed yet, so the second call still records the
// main menu as prevScreen, and About is replaced as the target without ever becoming the previous
// screen.
TEST_F(GameTest, TwoSwitchesInOneCollapseShowOnlyTheSecond) {
  MainScript* m = startToMenu();
  m->SwitchScreen(Parda::About);
  zk::headlessFrame();
  m->SwitchScreen(Parda::Settings);
  EXPECT_EQ(m->prevScreen, Parda::MainMenu);
  settle(m);
  EXPECT_EQ(m->curScreen, Parda::Settings);
  EXPECT_EQ(m->prevScreen, Parda::MainMenu);
  EXPECT_FALSE(GameObject::Find("Canvas/A/About")->activeSelf());
  EXPECT_TRUE(GameObject::Find("Canvas/A/Settings")->activeSelf());
}

// The lambda reads curScreen at the moment it runs, so stillOld proves that the action comes
// before the swap, not merely before settle returns.
TEST_F(GameTest, ActionRunsBeforeTheNewScreenAndACollapsedRestRestartsFromZero) {
  MainScript* m = startToMenu();
  bool ran = false, stillOld = false;
  m->SwitchScreen(Parda::About);
  m->DoThisAfterAnim([&] {
    ran = true;
    stillOld = m->curScreen == Parda::MainMenu;
  });
  settle(m);
  EXPECT_TRUE(ran && stillOld);
  // An action without a screen leaves everything collapsed at exactly 1.
  m->DoThisAfterAnim([] {});
  settle(m);
  EXPECT_EQ(MainScript::btnAnimValue, 1.0f);
  m->SwitchScreen(Parda::MainMenu);
  // No frame runs between the call and this check, so SwitchScreen itself must take the value from
  // 1 back to 0.
  EXPECT_EQ(MainScript::btnAnimValue, 0.0f);
}

// With timeScale at 0 scaled time stands still, so whatever finishes here has to run on real time.
// The scale is global state, hence the last line puts it back to 1.
TEST_F(GameTest, TransitionsAndTheLoadingInterludeRunWhilePaused) {
  MainScript* m = startToMenu();
  Time::timeScale = 0.0f;
  m->SwitchScreen(Parda::About);
  settle(m);
  EXPECT_EQ(m->curScreen, Parda::About);
  bool done = false;
  const double t0 = Time::realtimeSinceStartup;
  m->DoLoadingThen([&] { done = true; });
  // The two waits bracket the 1.5 s interlude: at 1.4 s the action must still be pending, and at
  // 1.6 s it must have run.
  runFor(1.4);
  EXPECT_FALSE(done);
  EXPECT_EQ(m->curScreen, Parda::Loading);
  runFor(0.2);
  EXPECT_TRUE(done);
  EXPECT_GE(Time::realtimeSinceStartup - t0, 1.5);
  // The background fade runs on unscaled time too: a third of a second each way.
  m->FadeInOutMenuBG(true);
  runFor(0.4);
  EXPECT_FLOAT_EQ(GameObject::Find("Canvas/BG")->GetComponent<CanvasGroup>()->alpha, 1.0f);
  EXPECT_TRUE(GameObject::Find("CameraUI/menuParticle")->activeSelf());
  m->FadeInOutMenuBG(false);
  runFor(0.4);
  // Once faded out the background is switched off as an object, so the check is on activeSelf and
  // not on an alpha of 0.
  EXPECT_FALSE(GameObject::Find("Canvas/BG")->activeSelf());
  Time::timeScale = 1.0f;
}

TEST_F(GameTest, BannerHidesOnSubScreensAndReturns) {
  MainScript* m = startToMenu();
  m->SwitchScreen(Parda::Settings);
  m->gameNameTargetPos = 1.0f;
  settle(m);
  runFor(0.5);
  EXPECT_FALSE(GameObject::Find("Canvas/A/GameName")->activeSelf());
  pressBack();  // settings: save, back to the menu, banner shown again
  settle(m);
  runFor(0.2);
  EXPECT_EQ(m->curScreen, Parda::MainMenu);
  EXPECT_TRUE(GameObject::Find("Canvas/A/GameName")->activeSelf());
}

// One row of the back key table: the state set on MainScript before the press, and the screen the
// press must lead to.
struct BackCase {
  Parda from;
  int players;
  MODE_TYPE type;
  bool gameComplete;
  Parda expected;
};

// Some screens go back to different places depending on state: EnterName leads to ModeSelect with
// 3 players in NORMAL, but to the main menu with 1 player or against the CPU. Stats returns to
// GameOver only when the game is complete. Loading expects itself, which means the key does
// nothing there.
TEST_F(GameTest, BackKeyTable) {
  MainScript* m = startToMenu();
  const BackCase cases[] = {
      {Parda::ModeSelect, 1, MODE_TYPE::NORMAL, false, Parda::MainMenu},
      {Parda::EnterName, 1, MODE_TYPE::NORMAL, false, Parda::MainMenu},
      {Parda::EnterName, 3, MODE_TYPE::NORMAL, false, Parda::ModeSelect},
      {Parda::EnterName, 2, MODE_TYPE::VS_CPU, false, Parda::MainMenu},
      {Parda::Stats, 1, MODE_TYPE::NORMAL, true, Parda::GameOver},
      {Parda::Stats, 1, MODE_TYPE::NORMAL, false, Parda::MainMenu},
      {Parda::Rules, 1, MODE_TYPE::NORMAL, false, Parda::EnterName},
      {Parda::About, 1, MODE_TYPE::NORMAL, false, Parda::MainMenu},
      {Parda::Help, 1, MODE_TYPE::NORMAL, false, Parda::InGame},
      {Parda::Loading, 1, MODE_TYPE::NORMAL, false, Parda::Loading},
  };
  for (const auto& c : cases) {
    // The rows share one running game, so all three fields are written for each row; otherwise a
    // value from the row before would decide the result.
    m->playerCount = c.players;
    m->modeType = c.type;
    m->bGameComplete = c.gameComplete;
    m->SwitchScreen(c.from);
    settle(m);
    // Stops the test if the starting screen was not reached, so that a failed switch is not blamed
    // on the back key.
    ASSERT_EQ(m->curScreen, c.from);
    pressBack();
    settle(m);
    EXPECT_EQ(m->curScreen, c.expected) << "back from " << pardaName(c.from);
  }
}

TEST_F(GameTest, MessageBoxButtonsAndTheBackKey) {
  MainScript* m = startToMenu();
  // One button, no captions: only Btn1, reading OK.
  MessageBox::instance->Show(2, "TWO", {});
  // Showing a two-button box first lets the later Btn2 check catch a button left on from the
  // previous box.
  settle(m);
  MessageBox::instance->OnClickBtn(0);
  settle(m);
  MessageBox::instance->Show(1, "NOTICE");
  settle(m);
  EXPECT_EQ(m->curScreen, Parda::MessageBox);
  EXPECT_FALSE(GameObject::Find("Canvas/A/MessageBox/Box/Buttons/Btn2")->activeSelf());
  EXPECT_TRUE(GameObject::Find("Canvas/A/MessageBox/Box/Buttons/Btn1")->activeSelf());
  pressBack();
  settle(m);
  EXPECT_EQ(m->curScreen, Parda::MainMenu);
  // The back key on the main menu asks before closing; YES quits.
  pressBack();
  settle(m);
  EXPECT_EQ(m->curScreen, Parda::MessageBox);
  EXPECT_FALSE(Application::quitRequested);
  MessageBox::instance->OnClickBtn(1);
  // The flag is read with no frame in between, so the click has to request the quit directly.
  EXPECT_TRUE(Application::quitRequested);
}

TEST_F(GameTest, MenusWaitHalfASecondAfterASceneLoad) {
  MainScript* m = startToMenu();
  // Makes the scene look freshly loaded. At 0.45 s the collapse must not have begun, yet the
  // request is held rather than dropped: settle then ends on About.
  m->sceneLoadedTime = Time::time;
  m->SwitchScreen(Parda::About);
  runFor(0.45);
  EXPECT_EQ(MainScript::btnAnimValue, 0.0f);
  EXPECT_EQ(m->curScreen, Parda::MainMenu);
  settle(m);
  EXPECT_EQ(m->curScreen, Parda::About);
}
