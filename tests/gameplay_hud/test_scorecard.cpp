// The scorecard: what it shows, when it comes down and when a touch or the arrow may send it
// back up, and the hand-over to the next turn that only a card that came down by itself makes.
#include "HudFixture.h"
#include "engine/core/SmoothDamp.h"

using namespace eng;

TEST_F(HudTest, TheCardShowsTheSheetAndNeverTheNotYetMarker) {
  MainScript* m = toLane();
  book(m, 10);     // a strike waits for its bonus balls
  book(m, 7);
  book(m, 10, 3);  // a spare: frame 1 is 20, frame 2 waits
  book(m, 3);
  book(m, 3, 0);   // an open frame of 3
  ballAtEnd(m);
  EXPECT_TRUE(m->hud.scorecardActive);
  const std::vector<std::string> cells{" ", "X", "7", "/", "3", "0", "", ""};
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) EXPECT_EQ(cell(i), cells[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(total(0), "20");
  EXPECT_EQ(total(1), "33");
  EXPECT_EQ(total(2), "36");
  for (int i = 3; i < 10; ++i) EXPECT_EQ(total(i), "") << i;
  // Alone on the lane: one tab, the shown sheet's, which does not answer.
  EXPECT_TRUE(tab(0)->activeInHierarchy());
  EXPECT_FALSE(tabSelectable(0));
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(tab(i)->activeSelf()) << i;
  EXPECT_EQ(text(std::string(kCard) + "/NamesGroup/NameBtn0/Text")->text, "ANNA");
}

TEST_F(HudTest, TheCardComesDownFadesInAndTurnsItsArrow) {
  MainScript* m = toLane();
  auto* parent = dynamic_cast<RectTransform*>(&GameObject::Find(kCard)->transform());
  auto* group = GameObject::Find(std::string(kCard) + "/Scorecard")->GetComponent<CanvasGroup>();
  Transform& arrow = GameObject::Find(std::string(kCard) + "/Arrow")->transform();
  ASSERT_LT(m->hud.scorecardTargetPosY, 0.0f) << "the card drops from the top edge";
  EXPECT_FLOAT_EQ(parent->anchoredPosition.y, 0.0f);
  EXPECT_FALSE(shown(std::string(kCard) + "/Scorecard"));
  ballAtEnd(m);
  ASSERT_TRUE(cardDown(m));
  EXPECT_NEAR(parent->anchoredPosition.y, m->hud.scorecardTargetPosY, 0.02f * -m->hud.scorecardTargetPosY);
  EXPECT_GT(group->alpha, 0.98f);
  EXPECT_NEAR(std::fabs(deltaAngle(arrow.eulerAngles().z, -180.0f)), 0.0f, 4.0f);
  EXPECT_EQ(m->hud.curTurnAnimTarget, 1.0f) << "the turn panel slides out";
}

TEST_F(HudTest, ATouchLowOnTheScreenDismissesTheCardOnceItIsDown) {
  MainScript* m = toLane();
  book(m, 4);
  ballAtEnd(m);
  ASSERT_TRUE(cardDown(m));
  const float x = m->screenWidth * 0.5f, line = 0.6f * m->screenHeight;
  // The ball still sits at the end: neither a touch nor the arrow sends it up.
  tapAt({x, 10.0f});
  m->OnClickScorecardArrow();
  EXPECT_EQ(m->hud.scorecardAnimTarget, 0.0f);
  runUntil([&] { return !m->ballReachedEnd(); }, Time::time + 5.0);
  tapAt({x, line});
  EXPECT_EQ(m->hud.scorecardAnimTarget, 0.0f) << "exactly at 60 % of the height is too high";
  tapAt({x, line - 1.0f});
  EXPECT_EQ(m->hud.scorecardAnimTarget, 1.0f);
  EXPECT_TRUE(cardGone(m));
  EXPECT_FALSE(shown(std::string(kCard) + "/Scorecard"));
}

TEST_F(HudTest, TheArrowOpensAndClosesWithoutHandingOverTheTurn) {
  MainScript* m = toPassNPlay(2);
  ASSERT_EQ(m->playerCount, 2);
  const std::string before = m->curPlayerName;
  click(std::string(kCard) + "/Arrow");
  EXPECT_TRUE(m->hud.scorecardActive);
  EXPECT_TRUE(m->hud.scorecardShowingFromArrow);
  m->hud.curTurnAnimTarget = 0.5f;  // a marker: a hand-over would show the panel again
  ASSERT_TRUE(cardDown(m));
  m->OnClickScorecardArrow();
  EXPECT_EQ(m->hud.scorecardAnimTarget, 1.0f);
  EXPECT_FALSE(m->hud.scorecardShowingFromArrow);
  EXPECT_EQ(m->hud.curTurnAnimTarget, 0.5f);
  EXPECT_EQ(m->curPlayerName, before);
  EXPECT_TRUE(cardGone(m));
}

TEST_F(HudTest, NameTabsShowEachPlayersSheetAndTheHandOverNamesTheNextPlayer) {
  MainScript* m = toPassNPlay(3);
  const int players = m->playerCount;
  ASSERT_EQ(players, 3);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tab(i)->activeSelf(), i < players) << i;
  book(m, 3);
  ballAtEnd(m);  // the second ball: 3 and 2 make 5, then the turn passes
  knockDown(m, 5);
  EXPECT_EQ(m->fallenPinsCurShot(), 2);
  EXPECT_EQ(m->hud.scorecardCurrentPlayer, 0);
  EXPECT_FALSE(tabSelectable(0));
  EXPECT_TRUE(tabSelectable(1));
  ASSERT_TRUE(runUntil([&] { return !m->ballReachedEnd(); }, Time::time + 5.0));
  ASSERT_EQ(m->currentTurn, 1);
  EXPECT_EQ(total(0), "5") << "the card follows the booking";
  click(std::string(kCard) + "/NamesGroup/NameBtn1");
  EXPECT_EQ(m->hud.scorecardCurrentPlayer, 1);
  EXPECT_EQ(cell(0), "");
  EXPECT_FALSE(tabSelectable(1));
  EXPECT_TRUE(tabSelectable(0));
  click(std::string(kCard) + "/NamesGroup/NameBtn0");
  EXPECT_EQ(cell(0), "3");
  EXPECT_EQ(cell(1), "2");
  // Going up, the card that came down by itself hands the turn to player 2.
  ASSERT_TRUE(cardDown(m));
  tapAt({m->screenWidth * 0.5f, 10.0f});
  EXPECT_EQ(m->curPlayerName, m->saveData.playerNames[1]);
  EXPECT_EQ(m->hud.curTurnAnimTarget, 0.0f);
  EXPECT_EQ(text("Canvas/A/InGame/CurTurnDisplay/Name")->text, m->saveData.playerNames[1]);
  ASSERT_TRUE(runUntil([&] { return m->hud.curTurnAnimValue < 0.01f; }, Time::time + 3.0));
  auto* panel = dynamic_cast<RectTransform*>(&GameObject::Find("Canvas/A/InGame/CurTurnDisplay")->transform());
  EXPECT_NEAR(panel->anchoredPosition.x, m->hud.curTurnDisplayTargetPosX, 3.0f);
}

TEST_F(HudTest, ANewGameHidesTheCardAtOnceAndATimeTrialHasNoCard) {
  MainScript* m = toLane();
  ballAtEnd(m);
  ASSERT_TRUE(cardDown(m));
  m->StartNewGame();
  EXPECT_FALSE(m->hud.scorecardActive);
  EXPECT_EQ(m->hud.scorecardAnimValue, 1.0f);
  EXPECT_FALSE(shown(std::string(kCard) + "/Scorecard"));
  EXPECT_FLOAT_EQ(dynamic_cast<RectTransform*>(&GameObject::Find(kCard)->transform())->anchoredPosition.y, 0.0f);
  EXPECT_FALSE(m->IsInvoking("ScorecardHideInvoke"));
  m->gameMode = GAME_MODE::TIME_TRIAL;
  m->StartNewGame();
  EXPECT_FALSE(shown(kCard));
  EXPECT_TRUE(shown("Canvas/A/InGame/RightTextParent"));
  EXPECT_EQ(text("Canvas/A/InGame/RightTextParent/BG/Text")->text, "2m ");
}

TEST_F(HudTest, OnAFourByThreeScreenTheCardIsDrawnSmaller) {
  MainScript* m = toLane();
  auto* parent = dynamic_cast<RectTransform*>(&GameObject::Find(kCard)->transform());
  const float designed = m->hud.scorecardTargetPosY;
  parent->anchoredPosition.y = designed;  // as the scene lays it out
  MainScript::iPadRatioDevice = true;
  m->InGameUIInit();
  EXPECT_FLOAT_EQ(m->hud.scorecardTargetPosY, 0.8f * designed);
  EXPECT_FLOAT_EQ(parent->localScale.x, 0.8f);
  EXPECT_FLOAT_EQ(parent->localScale.y, 0.8f);
  EXPECT_FLOAT_EQ(parent->localScale.z, 1.0f);
}

TEST_F(HudTest, ThePauseButtonSitsInThePauseSquareAndPauses) {
  MainScript* m = toLane();
  const glm::vec2 c = zk::autoplay::screenCentre(*GameObject::Find("Canvas/A/InGame/PauseBtn"));
  EXPECT_LT(c.x, m->pauseBtnSize[0]);
  EXPECT_LT(c.y, m->pauseBtnSize[1]);
  click("Canvas/A/InGame/PauseBtn");
  EXPECT_TRUE(m->bGamePaused);
  EXPECT_FALSE(m->tapStarted()) << "a press on the pause button never arms a throw";
}
