// A game from the main menu to the game-over screen in the real scenes: name entry, the tip
// and help of early launches, pause and resume, quitting with the confirmation, the end of
// the game with its statistics and result panels, and the time trial.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "FlowFixture.h"
#include "Scripts/screens/MessageBox.h"

using namespace eng;

// The save starts empty here, so the tip and the help both come up on the way to the lane. The
// second start, after quitting, must skip both.
TEST_F(FlowTest, FirstLaunchGoesFromTheMenuThroughNamesTipAndHelpToTheLane) {
  MainScript* m = startToMenu();
  click("Canvas/A/MainMenu/SinglePlayerBtn");
  ASSERT_TRUE(reach(m, Parda::EnterName));
  EXPECT_EQ(text("Canvas/A/EnterName/Title")->text, "10 PIN BOWLING");
  EXPECT_TRUE(shown("Canvas/A/EnterName/NamePlayerBtn0"));
  EXPECT_FALSE(shown("Canvas/A/EnterName/NamePlayerBtn1"));
  // The title banner's target position: 1 hides it, and 0, as on the main menu, shows it.
  EXPECT_EQ(m->gameNameTargetPos, 1.0f);

  // A blank first name (a fresh save has none) stops the start and marks the button.
  click("Canvas/A/EnterName/StartGameBtn");
  // The screen is meant to stay, and waiting for it with reach would succeed at once. Half a
  // second gives an unwanted transition the time to begin.
  runFor(0.5);
  EXPECT_EQ(m->curScreen, Parda::EnterName);
  EXPECT_TRUE(shown("Canvas/A/EnterName/StartGameBtn/Error"));

  // The spaces are part of the case: the name must be saved as "ANNA", without them.
  text("Canvas/A/EnterName/NamePlayerBtn0/Text")->text = "  ANNA ";
  click("Canvas/A/EnterName/StartGameBtn");
  EXPECT_FALSE(shown("Canvas/A/EnterName/StartGameBtn/Error")) << "the next touch-down hides the mark";
  ASSERT_TRUE(reach(m, Parda::Tips));
  EXPECT_EQ(m->saveData.playerNames[0], "ANNA");
  EXPECT_EQ(m->saveData.playerNames[1], "Player 2") << "hidden fields keep their saved names";
  EXPECT_EQ(text("Canvas/A/Tips/Text")->text,
            "YOU CAN ENABLE / DISABLE RANDOM BALL FOR EACH PLAYER IN THE BALL SELECTION SCREEN.");
  click("Canvas/A/Tips/ContinueBtn");
  // The loading interlude is checked as a stop of its own, before the help. reach also lets the
  // screen settle, so the next click or tap does not land in a transition.
  ASSERT_TRUE(reach(m, Parda::Loading));
  ASSERT_TRUE(reach(m, Parda::Help)) << "the first game of launch 1 opens on the help";
  tapAt({270.0f, 480.0f});
  ASSERT_TRUE(reach(m, Parda::InGame));
  EXPECT_FALSE(m->playingFirstRound);
  EXPECT_FALSE(shown("Canvas/A/InGame/LeftTextParent")) << "ten-pin: no time-trial panels";

  // The second start of the launch: no tip, no help.
  m->QuitToMainMenu();
  ASSERT_TRUE(reach(m, Parda::MainMenu));
  click("Canvas/A/MainMenu/SinglePlayerBtn");
  ASSERT_TRUE(reach(m, Parda::EnterName));
  // No name is typed this time: the one from the first start still fills the field, so the start
  // is accepted.
  click("Canvas/A/EnterName/StartGameBtn");
  // No click on the tip and no tap on the help is made from here on, so arriving at Loading and
  // then InGame shows that neither was in the way.
  ASSERT_TRUE(reach(m, Parda::Loading));
  EXPECT_TRUE(reach(m, Parda::InGame));
}

// Fields are hidden and shown by player count, but their text outlives the change: a name typed
// for player 4 survives a switch to three players and is still saved.
TEST_F(FlowTest, NameFieldsFollowTheGameType) {
  MainScript* m = startToMenu();
  click("Canvas/A/MainMenu/PassNPlayBtn");
  ASSERT_TRUE(reach(m, Parda::ModeSelect));
  click("Canvas/A/ModeSelect/4PlayersBtn");
  ASSERT_TRUE(reach(m, Parda::EnterName));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(shown("Canvas/A/EnterName/NamePlayerBtn" + std::to_string(i)));
  text("Canvas/A/EnterName/NamePlayerBtn3/Text")->text = "DORA";
  pressBack();
  ASSERT_TRUE(reach(m, Parda::ModeSelect));
  click("Canvas/A/ModeSelect/3PlayersBtn");
  ASSERT_TRUE(reach(m, Parda::EnterName));
  EXPECT_FALSE(shown("Canvas/A/EnterName/NamePlayerBtn3"));
  EXPECT_EQ(text("Canvas/A/EnterName/NamePlayerBtn3/Text")->text, "DORA") << "a hidden field keeps its text";
  // Called directly because the first name is still blank, and the start button would refuse to go
  // on.
  m->ApplyPlayerNamesInputData();
  EXPECT_EQ(m->saveData.playerNames[3], "DORA");

  pressBack();
  ASSERT_TRUE(reach(m, Parda::ModeSelect));
  pressBack();
  ASSERT_TRUE(reach(m, Parda::MainMenu));
  click("Canvas/A/MainMenu/VsCpuBtn");
  ASSERT_TRUE(reach(m, Parda::EnterName));
  // Two players but a single name field: the count includes the computer.
  EXPECT_EQ(m->playerCount, 2);
  EXPECT_TRUE(shown("Canvas/A/EnterName/NamePlayerBtn0"));
  EXPECT_FALSE(shown("Canvas/A/EnterName/NamePlayerBtn1")) << "the computer's name is not asked";
}

TEST_F(FlowTest, PauseFreezesTheGameAndResumeWaitsForTheTransition) {
  MainScript* m = toLane();
  pressBack();
  ASSERT_TRUE(reach(m, Parda::Pause));
  EXPECT_TRUE(m->bGamePaused);
  EXPECT_EQ(Time::timeScale, 0.0f);
  // Sampled only once the pause screen is reached and the time scale is 0. Taken earlier, it would
  // differ by the time that passed during the transition.
  const double clock = Time::time;
  runFor(1.0);
  EXPECT_EQ(Time::time, clock) << "the game clock stands still";
  pressBack();
  // Checked straight after the back key, before reach runs the transition to its end. The time
  // scale returns to 1 only with the lane.
  EXPECT_EQ(Time::timeScale, 0.0f) << "frozen during the resume transition";
  ASSERT_TRUE(reach(m, Parda::InGame));
  EXPECT_FALSE(m->bGamePaused);
  EXPECT_EQ(Time::timeScale, 1.0f);

  // The pause button on the lane does what the back key does; a finished game refuses it.
  click("Canvas/A/InGame/PauseBtn");
  ASSERT_TRUE(reach(m, Parda::Pause));
  click("Canvas/A/Pause/ResumeBtn");
  ASSERT_TRUE(reach(m, Parda::InGame));
  // Set by hand to stand for a finished game without playing one. The refusal must then leave both
  // the screen and the paused flag as they were.
  m->bGameComplete = true;
  m->PauseGameFunction();
  runFor(0.5);
  EXPECT_EQ(m->curScreen, Parda::InGame);
  EXPECT_FALSE(m->bGamePaused);
}

// Cancel must lead back to the pause screen with the game intact, so the quit button is pressed a
// second time for the real exit. The one strike booked before it must reach the save file, while
// the game itself must not count.
TEST_F(FlowTest, QuittingAsksFirstAndCountsOnlyTheBookedThrows) {
  MainScript* m = toLane();
  book(m, 10);
  runFor(2.0);
  pressBack();
  ASSERT_TRUE(reach(m, Parda::Pause));
  click("Canvas/A/Pause/MainMenuBtn");
  ASSERT_TRUE(reach(m, Parda::MessageBox));
  EXPECT_EQ(MessageBox::instance->msgText->text, "ARE YOU SURE YOU WANT TO QUIT THE GAME?");
  click("Canvas/A/MessageBox/Box/Buttons/Btn1");  // cancel
  ASSERT_TRUE(reach(m, Parda::Pause));
  click("Canvas/A/Pause/MainMenuBtn");
  ASSERT_TRUE(reach(m, Parda::MessageBox));
  click("Canvas/A/MessageBox/Box/Buttons/Btn2");  // yes
  ASSERT_TRUE(reach(m, Parda::MainMenu));
  // The quit starts from a paused game with the time scale at 0, so leaving has to restore it, or
  // the menu would inherit a stopped clock.
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(m->bGamePaused);
  EXPECT_EQ(m->gameNameTargetPos, 0.0f);

  // Read from disk, not from the record in memory, so it proves that quitting wrote the file. With
  // exceptions turned off, a missing or broken file gives a value that is no object, which the
  // assertion below catches.
  std::ifstream in(m->saveData.FilePath());
  const auto saved = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["tpTotalStrikes"], 1);
  EXPECT_EQ(saved["tpGamesPlayed"], 0) << "an unfinished game is not a game played";
  EXPECT_GT(saved["timePlayed"].get<int>(), 10);
  EXPECT_EQ(saved["tpBestScore"], 0);
}

TEST_F(FlowTest, APerfectGameAloneEndsWithBothBadgesAndTheStatistics) {
  MainScript* m = toLane();
  // Eleven strikes fill nine frames of one ball each and two of the tenth frame's three balls, so
  // the game is still open. The twelfth closes it: ten frames of 30 make 300.
  for (int i = 0; i < 11; ++i) book(m, 10);
  EXPECT_FALSE(m->bGameComplete);
  book(m, 10);
  EXPECT_TRUE(m->bGameComplete);
  EXPECT_EQ(m->runningTotalScoreArray[0][9], 300);
  EXPECT_EQ(m->throwLog.back().banner, "") << "the twelfth strike shows the end text instead";
  EXPECT_EQ(m->throwLog[3].banner, "FOUR");
  EXPECT_EQ(text("Canvas/A/InGame/TermDisplayParent/TermDisplay/TermText")->text, "GAME COMPLETED");
  m->PauseGameFunction();
  EXPECT_FALSE(m->bGamePaused) << "no pause once the game has ended";

  ASSERT_TRUE(reach(m, Parda::Loading));
  ASSERT_TRUE(reach(m, Parda::GameOver));
  EXPECT_TRUE(shown("Canvas/A/GameOver/Panels/SinglePlayer"));
  EXPECT_FALSE(shown("Canvas/A/GameOver/Panels/VsCPU"));
  EXPECT_EQ(text("Canvas/A/GameOver/Panels/SinglePlayer/ScoreText")->text, "300");
  EXPECT_TRUE(shown("Canvas/A/GameOver/Panels/SinglePlayer/NewBestScore"));
  EXPECT_TRUE(shown("Canvas/A/GameOver/Panels/SinglePlayer/PerfectScore"));
  EXPECT_TRUE(shown("Canvas/A/GameOver/ParticlesParent"));
  // A reference to the live record, so the checks see what the end of the game wrote into it.
  const SaveSystem& d = m->saveData;
  EXPECT_EQ(d.tpGamesPlayed, 1);
  EXPECT_EQ(d.tpBestScore, 300);
  EXPECT_EQ(d.tpTotal300, 1);
  EXPECT_EQ(d.tpTotalScore, 300);
  EXPECT_EQ(d.tpTotalStrikes, 12);

  click("Canvas/A/GameOver/ButtonsPlace/Buttons/StatsBtn");
  ASSERT_TRUE(reach(m, Parda::Stats));
  EXPECT_FALSE(shown("Canvas/A/GameOver/ParticlesParent"));
  EXPECT_EQ(text("Canvas/A/Stats/BG/Group/Content/Title0")->text, "TOTAL STRIKES :");
  EXPECT_EQ(text("Canvas/A/Stats/BG/Group/Content/Title0/Value")->text, "12");
  EXPECT_EQ(text("Canvas/A/Stats/BG/Group/Content/Title5/Value")->text, "300");
  EXPECT_EQ(text("Canvas/A/Stats/BG/Group/Content/Title6/Value")->text, "1");
  EXPECT_EQ(GameObject::Find("Canvas/A/Stats/BG/Group/Content/Title8")->rectTransform()->anchoredPosition.y, -520.0f);
  click("Canvas/A/Stats/BackBtn");
  ASSERT_TRUE(reach(m, Parda::GameOver)) << "back from the statistics returns to the result";

  click("Canvas/A/GameOver/ButtonsPlace/Buttons/PlayAgainBtn");
  ASSERT_TRUE(reach(m, Parda::InGame));
  EXPECT_FALSE(m->bGameComplete);
  // A new game marks a frame without a score as -1, since 0 is a total a player can really have.
  // An empty string marks a ball not yet thrown.
  EXPECT_EQ(m->runningTotalScoreArray[0][0], -1);
  EXPECT_EQ(m->eachShotScoreString[0][1], "");
}

// One row of the result table. The finals go into the players' tenth-frame totals in order, so
// their number is also the player count. The named panel must be the only one of the four switched
// on.
struct PanelCase {
  const char* name;
  MODE_TYPE type;
  std::vector<int> finals;
  const char* panel;
  std::string winnerLabel;  // the label the panel names the winner in, "" for none
  std::string winner;
  bool particles;
};

TEST_F(FlowTest, TheResultPanelFollowsTheGameTypeAndTheFinalTotals) {
  MainScript* m = toLane();
  // Four different names, so a label shows which player was picked. Against the computer the
  // second name must not appear: the panel says CPU, not BEN.
  m->saveData.playerNames = {"ANNA", "BEN", "CLEO", "DAN"};
  const std::string panels = "Canvas/A/GameOver/Panels/";
  // Equal totals are a draw only between two. With three players at 120, 150 and 150 the later of
  // the tied ones wins, so CLEO is named and not BEN.
  const std::vector<PanelCase> cases{
      {"cpu wins", MODE_TYPE::VS_CPU, {120, 150}, "VsCPU", "VsCPU/WinnerNameText", "CPU", false},
      {"player beats cpu", MODE_TYPE::VS_CPU, {150, 120}, "VsCPU", "VsCPU/WinnerNameText", "ANNA", true},
      {"cpu draw", MODE_TYPE::VS_CPU, {150, 150}, "Draw", "", "", true},
      {"two-player draw", MODE_TYPE::NORMAL, {150, 150}, "Draw", "", "", true},
      {"two players", MODE_TYPE::NORMAL, {150, 140}, "PassNPlay", "PassNPlay/NameText", "ANNA", true},
      {"three with a tie", MODE_TYPE::NORMAL, {120, 150, 150}, "PassNPlay", "PassNPlay/NameText", "CLEO", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m->modeType = c.type;
    m->playerCount = static_cast<int>(c.finals.size());
    // The reset comes before the finals are written, or it would wipe them. The winner is worked
    // out from those totals, and only then is the end of the game raised.
    m->ResetScoreArrays();
    for (std::size_t k = 0; k < c.finals.size(); ++k) m->runningTotalScoreArray[k][9] = c.finals[k];
    m->passNPlayWinner = m->Winner(m->playerCount);
    m->GameCompleteEvent();
    // The end event is called directly, without waiting for the game-over screen, so the checks
    // read each object's own switch and do not depend on its parents being shown.
    for (const char* p : {"Draw", "SinglePlayer", "VsCPU", "PassNPlay"})
      EXPECT_EQ(GameObject::Find(panels + p)->activeSelf(), std::string(p) == c.panel) << p;
    if (!c.winnerLabel.empty()) {
      EXPECT_EQ(text(panels + c.winnerLabel)->text, c.winner);
    }
    EXPECT_EQ(GameObject::Find("Canvas/A/GameOver/ParticlesParent")->activeSelf(), c.particles);
    EXPECT_FALSE(GameObject::Find(panels + "SinglePlayer/NewBestScore")->activeSelf()) << "badges only alone";
  }
  // The labels still hold the last case: the list runs from the highest total down, and of two
  // equal totals the later player comes first.
  EXPECT_EQ(text(panels + "PassNPlay/AllScoresText")->text, "CLEO :  150\nBEN :  150\nANNA :  120");
  // The first player's totals over the cases are 120, 150, 150, 150, 150 and 120, so the best is
  // 150.
  EXPECT_EQ(m->saveData.tpBestScore, 150) << "records follow the first player in every game type";
  EXPECT_EQ(m->saveData.tpGamesPlayed, static_cast<int>(cases.size()));
}

TEST_F(FlowTest, TimeTrialScoresWithTheMultiplierAndEndsWhenTheClockRunsOut) {
  MainScript* m = toLane("TimeTrialBtn");
  EXPECT_TRUE(shown("Canvas/A/InGame/RightTextParent"));
  EXPECT_EQ(text("Canvas/A/InGame/RightTextParent/BG/Text")->text, "2m ");
  EXPECT_EQ(text("Canvas/A/InGame/MultiplierTextParent/BG/Title")->text, "MULTIPLIER");
  runFor(3.0);
  EXPECT_EQ(text("Canvas/A/InGame/RightTextParent/BG/Text")->text, "2m ") << "no clock before the first launch";

  book(m, 10);
  book(m, 10);
  book(m, 4);
  // The multiplier grows with each strike and falls back after a miss: 10 x 1 + 10 x 2 + 4 x 3 =
  // 42, and the label then reads x1.
  EXPECT_EQ(m->scoreValue, 42);
  EXPECT_EQ(text("Canvas/A/InGame/LeftTextParent/BG/Text")->text, "42");
  EXPECT_EQ(text("Canvas/A/InGame/MultiplierTextParent/BG/Text")->text, "x1");
  // The fifth of these throws earns the bonus and shows it in place of its strike banner. The
  // clock's total goes from 120 to 135 seconds.
  for (int i = 0; i < 5; ++i) book(m, 10);
  EXPECT_EQ(m->throwLog.back().banner, "+15 sec");
  EXPECT_EQ(m->throwLog[m->throwLog.size() - 2].banner, "STRIKE");
  EXPECT_EQ(m->ttCurrentTime, 135);

  // The clock counts whole seconds from the first launch, 135 s with the bonus.
  auto remaining = [&] {
    // Turns "2m 15s" into 2 x 60 + 15 = 135; stoi stops at the "s". It needs both minutes and
    // seconds in the label: "2m " leaves nothing after the space, and stoi would throw.
    const std::string t = text("Canvas/A/InGame/RightTextParent/BG/Text")->text;
    return std::stoi(t.substr(0, t.find('m'))) * 60 + std::stoi(t.substr(t.find(' ') + 1));
  };
  m->ttTimerStarted = true;
  runFor(1.0);
  const int before = remaining();
  EXPECT_GE(before, 133);
  EXPECT_LE(before, 134);
  pressBack();
  ASSERT_TRUE(reach(m, Parda::Pause));
  runFor(5.0);
  pressBack();
  ASSERT_TRUE(reach(m, Parda::InGame));
  // One second is allowed for the moments around the pause when the clock runs. Had the five
  // paused seconds counted, the label would be at least five lower.
  EXPECT_GE(remaining(), before - 1) << "five paused seconds do not count";

  // The limit is in game time and lies above the 135 seconds on the clock, so only a clock that
  // fails to end the game can reach it.
  ASSERT_TRUE(runUntil([&] { return m->bGameComplete; }, Time::time + 140.0));
  EXPECT_EQ(text("Canvas/A/InGame/TermDisplayParent/TermDisplay/TermText")->text, "TIME'S UP");
  ASSERT_TRUE(reach(m, Parda::GameOver));
  EXPECT_EQ(text("Canvas/A/GameOver/Panels/SinglePlayer/ScoreText")->text, std::to_string(m->scoreValue));
  EXPECT_EQ(m->saveData.ttBestScore, m->scoreValue);
  EXPECT_EQ(m->saveData.tpGamesPlayed, 0);
}

TEST_F(FlowTest, HelpOpensTheFirstGameOfTheFirstThreeLaunchesAndTheTipOnlyTheFirst) {
  for (int launch = 1; launch <= 4; ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch));
    // Ends the previous launch but leaves its save in the data folder, so the launch counter and
    // the name carry over to the next start.
    if (launch > 1) zk::shutdownGame();
    MainScript* m = startToMenu();
    ASSERT_EQ(SaveSystem::startupCounter, launch);
    click("Canvas/A/MainMenu/SinglePlayerBtn");
    ASSERT_TRUE(reach(m, Parda::EnterName));
    EXPECT_EQ(text("Canvas/A/EnterName/NamePlayerBtn0/Text")->text, launch == 1 ? "" : "ANNA");
    text("Canvas/A/EnterName/NamePlayerBtn0/Text")->text = "ANNA";
    click("Canvas/A/EnterName/StartGameBtn");
    // Waits for whichever screen comes first. A wait for the tip alone would let the loading
    // interlude pass by unseen on later launches.
    runUntil([&] { return m->curScreen == Parda::Tips || m->curScreen == Parda::Loading; }, Time::time + 5.0);
    EXPECT_EQ(m->curScreen == Parda::Tips, launch == 1);
    if (m->curScreen == Parda::Tips) {
      // The wait above stops as soon as the screen changes, so the transition must finish before
      // the button is clicked.
      settle(m);
      click("Canvas/A/Tips/ContinueBtn");
    }
    runUntil([&] { return m->curScreen == Parda::Help || m->curScreen == Parda::InGame; }, Time::time + 5.0);
    EXPECT_EQ(m->curScreen == Parda::Help, launch < 4);
  }
}

TEST_F(FlowTest, TheMenuStatisticsOfAFreshSave) {
  MainScript* m = startToMenu();
  click("Canvas/A/MainMenu/IconsGroup/StatsBtn");
  ASSERT_TRUE(reach(m, Parda::Stats));
  EXPECT_EQ(m->gameNameTargetPos, 1.0f);
  const std::string row = "Canvas/A/Stats/BG/Group/Content/Title";
  EXPECT_EQ(text(row + "5")->text, "AVERAGE SCORE :");
  // With no game played there is nothing to average, so dashes stand in for the number, while a
  // plain count shows 0.
  EXPECT_EQ(text(row + "5/Value")->text, "- -");
  EXPECT_EQ(text(row + "8/Value")->text, "- -");
  EXPECT_EQ(text(row + "2/Value")->text, "0");
  click("Canvas/A/Stats/BackBtn");
  // The same button returns to the result when the statistics were opened from there, so where it
  // leads depends on how the screen was reached.
  EXPECT_TRUE(reach(m, Parda::MainMenu)) << "no game ended: back goes to the menu";
}
