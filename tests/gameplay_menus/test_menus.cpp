// The front end driven by pointer presses at the buttons' places on screen: a walk over
// every screen and its Back button, the About panel's links, the rating prompt over
// launches, the hooks of the pop-ups, the console and the ad manager, and the read-out's flag.
#include "Scripts/_Common/Config.h"
#include "Scripts/_Common/Overlays.h"
#include "Scripts/_Common/FPS.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/UrlOpener.h"
#include "tests/gameplay_flow/FlowFixture.h"

namespace {

using eng::UrlOpener;

// Drives the real game through its buttons. Tests chain steps with walk, each press being made on
// the screen the step before arrived at.
class MenusTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The record of opened links is shared by the whole process, so links from an earlier test
    // would otherwise be counted in this one.
    UrlOpener::clearRecord();
  }
  // Presses a button (by path), taps the middle of the screen ("tap") or the back key
  // ("back"), or presses nothing (""), then waits for `screen`.
  struct Step {
    std::string press;
    Parda screen;
  };
  // A failed step ends only this walk and skips its remaining steps; the calling test goes on, and
  // the trace names the press that got stuck.
  void walk(MainScript* m, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      SCOPED_TRACE(s.press);
      // The special words are tested first, since whatever else is not empty is taken as the path
      // of a button.
      if (s.press == "tap") tapAt({270.0f, 480.0f});
      else if (s.press == "back") pressBack();
      else if (!s.press.empty()) click(s.press);
      ASSERT_TRUE(reach(m, s.screen)) << "stuck on " << pardaName(m->CurrentScreen());
    }
  }
  // From the lane: pause, quit, yes, and the screen that follows.
  void quitFromLane(MainScript* m, Parda then) {
    walk(m, {{"Canvas/A/InGame/PauseBtn", Parda::Pause},
             {"Canvas/A/Pause/MainMenuBtn", Parda::MessageBox},
             {"Canvas/A/MessageBox/Box/Buttons/Btn2", then}});
  }
};

const std::string kMenu = "Canvas/A/MainMenu/";

TEST_F(MenusTest, EveryScreenIsReachedAndLeftByItsButtons) {
  MainScript* m = startToMenu();
  ASSERT_NE(m, nullptr);
  // EnterName's Back button depends on the way in: after PassNPlay it returns to ModeSelect, after
  // VsCpu straight to the menu. The back key on the main menu asks first, and Btn1 stays. The last
  // step stops on EnterName for the name to be filled in.
  walk(m, {
              {kMenu + "IconsGroup/AboutBtn", Parda::About},
              {"Canvas/A/About/BackBtn", Parda::MainMenu},
              {kMenu + "IconsGroup/StatsBtn", Parda::Stats},
              {"Canvas/A/Stats/BackBtn", Parda::MainMenu},
              {kMenu + "IconsGroup/SettingsBtn", Parda::Settings},
              {"Canvas/A/Settings/BackBtn", Parda::MainMenu},
              {kMenu + "PassNPlayBtn", Parda::ModeSelect},
              {"Canvas/A/ModeSelect/BackBtn", Parda::MainMenu},
              {kMenu + "PassNPlayBtn", Parda::ModeSelect},
              {"Canvas/A/ModeSelect/3PlayersBtn", Parda::EnterName},
              {"Canvas/A/EnterName/RulesBtn", Parda::Rules},
              {"Canvas/A/Rules/BackBtn", Parda::EnterName},
              {"Canvas/A/EnterName/BackBtn", Parda::ModeSelect},
              {"Canvas/A/ModeSelect/BackBtn", Parda::MainMenu},
              {kMenu + "VsCpuBtn", Parda::EnterName},
              {"Canvas/A/EnterName/BackBtn", Parda::MainMenu},
              {"back", Parda::MessageBox},
              {"Canvas/A/MessageBox/Box/Buttons/Btn1", Parda::MainMenu},
              {kMenu + "SinglePlayerBtn", Parda::EnterName},
          });
  // The start is refused while a name is empty, and the pause menu is later checked for this one.
  text("Canvas/A/EnterName/NamePlayerBtn0/Text")->text = "ANNA";
  // Help is reached both on the way into the game and from Pause, and a tap leads to the lane each
  // time. Settings opened from Pause goes back to Pause, while BallSelect goes on to the lane.
  walk(m, {
              {"Canvas/A/EnterName/StartGameBtn", Parda::Tips},
              {"Canvas/A/Tips/ContinueBtn", Parda::Help},
              {"tap", Parda::InGame},
              {"Canvas/A/InGame/PauseBtn", Parda::Pause},
              {"Canvas/A/Pause/HelpBtn", Parda::Help},
              {"tap", Parda::InGame},
              {"Canvas/A/InGame/PauseBtn", Parda::Pause},
              {"Canvas/A/Pause/SettingsBtn", Parda::Settings},
              {"Canvas/A/Settings/BackBtn", Parda::Pause},
              {"Canvas/A/Pause/SelectBallBtn", Parda::BallSelect},
              {"Canvas/A/BallSelect/OkBtn", Parda::InGame},
              {"Canvas/A/InGame/PauseBtn", Parda::Pause},
              {"Canvas/A/Pause/ResumeBtn", Parda::InGame},
          });
  // The pause menu names whose turn it is.
  walk(m, {{"Canvas/A/InGame/PauseBtn", Parda::Pause}});
  EXPECT_EQ(text("Canvas/A/Pause/PlayerName")->text, "ANNA");
  walk(m, {{"Canvas/A/Pause/ResumeBtn", Parda::InGame}});
  // Twelve tens make a full ten-pin game: ten strikes and the two extra balls earned by the last.
  // With fewer, GameOver would not come.
  for (int i = 0; i < 12; ++i) book(m, 10);
  // The empty press only waits, as GameOver comes up by itself. Stats returns to the screen it was
  // opened from, here GameOver and not the menu.
  walk(m, {
              {"", Parda::GameOver},
              {"Canvas/A/GameOver/ButtonsPlace/Buttons/StatsBtn", Parda::Stats},
              {"Canvas/A/Stats/BackBtn", Parda::GameOver},
              {"back", Parda::MainMenu},
          });
  walk(m, {{kMenu + "HighScoresBtn", Parda::HighScores}});
  // A target of 1 sends the game's name banner away and 0 brings it back, so the high scores have
  // the screen to themselves.
  EXPECT_EQ(m->nav.gameNameTargetPos, 1.0f);
  walk(m, {{"Canvas/A/HighScores/BackBtn", Parda::MainMenu}});
  EXPECT_EQ(m->nav.gameNameTargetPos, 0.0f);
  EXPECT_TRUE(UrlOpener::opened().empty());
}

TEST_F(MenusTest, TheAboutPanelShowsTheVersionAndOpensEachLink) {
  MainScript* m = startToMenu();
  int taps = 0;
  // Replaces the label's tap hook with a counter, so the test sees that each of the three taps
  // arrives.
  m->onVersionLabelTap = [&] { ++taps; };
  walk(m, {{kMenu + "IconsGroup/AboutBtn", Parda::About}});
  EXPECT_EQ(text("Canvas/A/About/G1/Version")->text, "v1.88");
  EXPECT_EQ(m->nav.gameNameTargetPos, 0.0f) << "the banner stays over the About panel";
  for (int i = 0; i < 3; ++i) click("Canvas/A/About/G1/Version");
  EXPECT_EQ(taps, 3);
  // Points one link at a local file. Its button is pressed with the others, so six presses must
  // leave only five opened links.
  setenv("ZIRKALO_URL_TWITTER", "file:///etc/passwd", 1);
  for (const char* b : {"G1/OVWebsite", "G1/PrivacyPolicy", "G1/FacebookBtn", "G1/TwitterBtn", "G1/YouTubeBtn", "RateThisGame"})
    click(std::string("Canvas/A/About/") + b);
  // The environment belongs to the process, so the override is taken away before it can reach
  // another test.
  unsetenv("ZIRKALO_URL_TWITTER");
  // Listed in the order of the presses, with no Twitter entry. The rating link is the game's own
  // address with the rating suffix added.
  const std::vector<std::string> expected{Config::URL_OV_WEBSITE(), Config::URL_PRIVACY_POLICY(), Config::URL_FB_PAGE(),
                                          Config::URL_YOUTUBE(), Config::URL_GAME() + Config::URL_IOS_RATE_SUFFIX()};
  EXPECT_EQ(UrlOpener::opened(), expected) << "a setting that names a file is refused";
  EXPECT_EQ(m->CurrentScreen(), Parda::About);
  EXPECT_FALSE(eng::Prefs::hasKey("userRated")) << "rating from About is not an answer to the prompt";
}

TEST_F(MenusTest, TheRatingPromptFromTheThirdLaunchOnOncePerLaunchUntilRated) {
  struct Launch {
    int number;
    bool askedAfterFirstGame;
    const char* answer;  // the prompt's button pressed, when asked
  };
  // Launches 1 and 2 come too early to ask. Launch 3 asks and is put off with Later, so launch 4
  // asks again; RateNow there settles it, and launch 5 stays quiet.
  const Launch launches[] = {{1, false, ""},     {2, false, ""},         {3, true, "Later"},
                             {4, true, "RateNow"}, {5, false, ""}};
  // Each pass is one launch of the game. The launch count and the rating answer carry over from
  // pass to pass, which is what the table relies on.
  for (const Launch& l : launches) {
    SCOPED_TRACE("launch " + std::to_string(l.number));
    MainScript* m = toLane();
    EXPECT_EQ(SaveSystem::startupCounter, l.number);
    quitFromLane(m, l.askedAfterFirstGame ? Parda::RateGameMsg : Parda::MainMenu);
    if (l.askedAfterFirstGame) {
      EXPECT_EQ(text("Canvas/A/RateGameMsg/BG/Box/Message")->text, "LOVE ZIRKALO?\nPLEASE RATE IT IN THE APP STORE!");
      walk(m, {{std::string("Canvas/A/RateGameMsg/BG/Box/") + l.answer, Parda::MainMenu}});
    }
    EXPECT_EQ(m->CurrentScreen(), Parda::MainMenu);
    // A second game in the same launch is never followed by the prompt.
    walk(m, {{kMenu + "SinglePlayerBtn", Parda::EnterName}, {"Canvas/A/EnterName/StartGameBtn", Parda::InGame}});
    quitFromLane(m, Parda::MainMenu);
    // Gives a late prompt a second to appear, so the check below does not pass merely by looking
    // too soon.
    runFor(1.0);
    EXPECT_EQ(m->CurrentScreen(), Parda::MainMenu);
    // Rated in launch 4 and remembered from then on, so both keys must still be there in launch 5.
    const bool rated = l.number >= 4;
    EXPECT_EQ(eng::Prefs::hasKey("userRated"), rated);
    EXPECT_EQ(eng::Prefs::getInt("userRated1.88"), rated ? 1 : 0);
    // The record is emptied at the end of each pass, so this counts the links of the current
    // launch: one for RateNow, none otherwise.
    EXPECT_EQ(UrlOpener::opened().size(), rated && l.number == 4 ? 1u : 0u);
    UrlOpener::clearRecord();
    // Ends this launch, so the next toLane starts the game anew and raises the counter.
    zk::shutdownGame();
  }
}

TEST_F(MenusTest, AnOpenOverlayFreezesTheMenusAndTakesTheBackKey) {
  MainScript* m = startToMenu();
  bool open = true;
  int closed = 0;
  // An overlay is registered as two functions, one telling whether it is open and one closing it.
  // The close must clear the flag, or the menus would stay frozen and the back key would keep
  // coming here.
  const int id = Overlays::Add({[&] { return open; }, [&] {
                                  ++closed;
                                  open = false;
                                }});
  // The press is accepted while the pop-up is open, but only the destination is stored; the move
  // to About happens after the pop-up closes.
  click(kMenu + "IconsGroup/AboutBtn");
  runFor(1.0);
  EXPECT_EQ(m->CurrentScreen(), Parda::MainMenu) << "the transition waits while the pop-up is open";
  pressBack();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(m->nav.screenToGoAfterMenuAnim, Parda::About) << "the back key only closed the pop-up";
  EXPECT_TRUE(reach(m, Parda::About));
  pressBack();
  EXPECT_EQ(closed, 1) << "a closed pop-up leaves the back key to the screen";
  EXPECT_TRUE(reach(m, Parda::MainMenu));
  // Both functions refer to locals of this test, so the entry has to go before they do.
  Overlays::Remove(id);
}

TEST_F(MenusTest, LeavingSettingsHandsTheSavedMusicVolumeToTheAdManager) {
  MainScript* m = startToMenu();
  std::vector<float> handed;
  m->ads.onSettingsLeftMusicVol = [&](float v) { handed.push_back(v); };
  walk(m, {{kMenu + "IconsGroup/SettingsBtn", Parda::Settings}});
  // Moved once only. The second visit changes nothing yet hands over 0.3 again, which shows that
  // leaving the screen triggers the call, whether by the button or by the back key.
  m->OnMusicSliderValueChange(0.3f);
  walk(m, {{"Canvas/A/Settings/BackBtn", Parda::MainMenu}, {kMenu + "IconsGroup/SettingsBtn", Parda::Settings},
           {"back", Parda::MainMenu}});
  EXPECT_EQ(handed, (std::vector<float>{0.3f, 0.3f}));
}

TEST_F(MenusTest, TheReadOutIsOffUnlessAskedForOnTheCommandLine) {
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "--show-fps" : "no flag");
    zk::Options o;
    std::string err;
    std::vector<std::string> args{"zirkalo", "--headless", "--data-dir", dataDir.string()};
    if (asked) args.push_back("--show-fps");
    // These pointers lead into the strings of args, so the flag is added before they are gathered;
    // growing args afterwards could leave them dangling.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ASSERT_TRUE(zk::parseOptions(static_cast<int>(argv.size()), argv.data(), o, err)) << err;
    zk::startGame(o);
    MainScript* m = nullptr;
    // The controller may not exist in the first frames, so it is looked up again on each check and
    // kept in m once found.
    ASSERT_TRUE(runUntil([&] { return (m = controller()) && m->levelLoadingDone; }));
    // The read-out needs time to print its first figure; checked at once, the text could be empty
    // with the flag too.
    runFor(1.0);
    eng::GameObject* fps = eng::GameObject::Find("Canvas/A/FPS");
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->GetComponent<FPS>()->Shown(), asked);
    EXPECT_EQ(fps->GetComponent<eng::Text>()->enabled(), asked);
    EXPECT_EQ(fps->GetComponent<eng::Text>()->text, asked ? "  60.00" : "");
    zk::shutdownGame();
  }
}

}  // namespace
