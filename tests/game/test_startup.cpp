// Start-up from the logo to the main menu, on the game clock, the first-launch save, and the
// word to the player when the save can't be opened.
#include <filesystem>

#include "GameFixture.h"
#include "Scripts/game/SaveSystem.h"
#include "Scripts/screens/MessageBox.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"

using namespace eng;

// Steps frame by frame through 12 s and notes when each milestone is first seen, with -1 meaning
// not yet. The later checks compare the gaps between milestones, so a slower logo does not upset
// them.
TEST_F(GameTest, StartupTimelineReachesTheMainMenuWithinTwelveSeconds) {
  start();
  double mainAt = -1, gameSceneAt = -1, doneAt = -1;
  while (Time::time < 12.0) {
    zk::headlessFrame();
    // Fetched again each frame and tested before use, because there is no controller while the
    // logo is up.
    auto* m = controller();
    if (m && mainAt < 0) mainAt = Time::time;
    if (World::findScene("zirkalo") && gameSceneAt < 0) gameSceneAt = Time::time;
    if (m && m->levelLoadingDone && doneAt < 0) doneAt = Time::time;
  }
  // The logo's 2.5 s intro, the bar's smoothing and the 0.7 s fade come first.
  EXPECT_GT(mainAt, 2.5 + 0.7 + 1.0);
  EXPECT_LT(mainAt, 7.0);
  // The first-loading name fades in for 1 s, then the game scene loads.
  EXPECT_NEAR(gameSceneAt - mainAt, 1.0, 3.5 / 60.0);
  // The tolerance is counted in frames of 1/60 s, here about 0.042 s, since a milestone is noticed
  // only after the frame in which it happens.
  EXPECT_NEAR(doneAt - gameSceneAt, 4.0, 2.5 / 60.0);
  auto* m = controller();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->curScreen, Parda::MainMenu);
  EXPECT_EQ(MainScript::btnAnimValue, 0.0f);
  EXPECT_EQ(GameObject::Find("FirstLoadingParent"), nullptr);
  EXPECT_EQ(World::findScene("logo"), nullptr);
  EXPECT_TRUE(GameObject::Find("Canvas/A/MainMenu")->activeSelf());
  EXPECT_FALSE(GameObject::Find("Canvas/A/Settings")->activeSelf());
}

TEST_F(GameTest, EveryLaunchCountsAndTheFirstOneWritesASave) {
  startToMenu();
  EXPECT_EQ(SaveSystem::startupCounter, 1);
  EXPECT_TRUE(std::filesystem::exists(dataDir / "save.dat"));
  EXPECT_EQ(MainScript::ovPSID.size(), 10u);
  // Ball 15 is the last of the two sets of eight, and it is already unlocked in a fresh save.
  EXPECT_EQ(controller()->saveData.ballsUnlocked[15], 1);
  // The second launch uses the same data folder, so the counter goes on to 2 instead of starting
  // over.
  zk::shutdownGame();
  startToMenu();
  EXPECT_EQ(SaveSystem::startupCounter, 2);
}

// A save.dat this launch can't open: the player is told, once the menu is up, that nothing is
// saved and that the file is left as it is.
TEST_F(GameTest, ASaveThatCannotBeOpenedIsToldToThePlayer) {
  std::filesystem::create_directories(dataDir / "save.dat");
  auto* m = startToMenu();
  ASSERT_NE(m, nullptr);
  settle(m);
  EXPECT_EQ(m->curScreen, Parda::MessageBox);
  ASSERT_NE(MessageBox::instance, nullptr);
  EXPECT_EQ(MessageBox::instance->msgText->text,
            "YOUR SAVED GAME CAN'T BE READ, SO NOTHING IS SAVED THIS TIME. THE FILE IS LEFT AS IT IS.");
  EXPECT_TRUE(std::filesystem::is_directory(dataDir / "save.dat"));
}

// The controller exists for some seconds before levelLoadingDone is set. A back key in that gap
// must neither open the quit question nor leave a switch pending, which Null stands for.
TEST_F(GameTest, NothingRespondsBeforeStartUpHasFinished) {
  start();
  runUntil([&] { return controller() != nullptr; });
  ASSERT_FALSE(controller()->levelLoadingDone);
  pressBack();
  EXPECT_EQ(controller()->curScreen, Parda::MainMenu);
  EXPECT_EQ(controller()->screenToGoAfterMenuAnim, Parda::Null);
}

TEST_F(GameTest, TheGameSceneLoadedTwiceStartsUpOnce) {
  start();
  runUntil([&] { return World::findScene("zirkalo") != nullptr; });
  auto* m = controller();
  runFor(2.0);
  // A second report restarts the 4 s wait.
  m->OnLevelFinishedLoading("zirkalo");
  // This ends 5 s after the first report but only 3 s after the second, so the original wait would
  // have finished by now. Another 1.1 s takes it past the restarted 4 s.
  runFor(3.0);
  EXPECT_FALSE(m->levelLoadingDone);
  runFor(1.1);
  EXPECT_TRUE(m->levelLoadingDone);
  m->OnLevelFinishedLoading("main");
  EXPECT_FALSE(m->IsInvoking("LevelLoadingFinishedContinue"));
}

TEST_F(GameTest, EveryObjectTheCodeLooksUpIsInTheScenes) {
  MainScript* m = startToMenu();
  ASSERT_NE(m, nullptr);
  // Visit the screens so the look-ups made on the way are checked too.
  for (Parda p : {Parda::Settings, Parda::MessageBox, Parda::Help, Parda::About, Parda::RateGameMsg, Parda::Pause,
                  Parda::MainMenu}) {
    m->SwitchScreen(p);
    settle(m);
  }
  // The message is built only when the check fails, so front() is never called on an empty list.
  EXPECT_TRUE(lookupMisses().empty()) << "first missing: " << lookupMisses().front();
}

TEST_F(GameTest, OnlyAFourByThreeScreenNarrowsTheCameraLimit) {
  struct Case {
    float w, h;
    bool ipad;
  };
  // The width to height ratios are 0.75, 0.5625 and about 0.70. The last is close to 4:3 but must
  // not count as it.
  for (const Case c : {Case{1536, 2048, true}, Case{1080, 1920, false}, Case{1668, 2388, false}}) {
    // The size is set before the start, because the limits checked below are in place once the
    // menu is up. For the first case the tap height is 2048 / 3.2 = 640 and the pause button width
    // 1536 / 6.4 = 240.
    UiScreen::set({c.w, c.h}, Rect{0, 0, c.w, c.h});
    MainScript* m = startToMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(MainScript::iPadRatioDevice, c.ipad) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(m->camPosLimitX, c.ipad ? 2.5f : 3.0f);
    EXPECT_FLOAT_EQ(m->TAP_RECT_HEIGHT, c.h / 3.2f);
    EXPECT_FLOAT_EQ(m->pauseBtnSize[1], c.w / 6.4f);
    zk::shutdownGame();
  }
  UiScreen::reset();
}
