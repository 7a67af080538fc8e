// The computer opponent: when its turn starts, the think-slide-roll chain of one throw, where
// it aims and how fast it rolls, and that the player's touches do nothing meanwhile.
#include "HudFixture.h"
#include "engine/core/Random.h"
#include "engine/simulation/Rigidbody.h"

using namespace eng;

namespace {
const char* kThinking = "Canvas/A/InGame/BottomBlinkingText";
}

class ComputerTest : public HudTest {
 protected:
  MainScript* toComputerGame() {
    MainScript* m = toLane("VsCpuBtn");
    EXPECT_EQ(m->modeType, MODE_TYPE::VS_CPU);
    return m;
  }
  // The player's frame: an open 3 and 2, thrown down the lane; the turn passes to the computer.
  void playerFrame(MainScript* m) {
    book(m, 3);
    ballAtEnd(m);
    m->totalFallenPins = 5;
    ASSERT_TRUE(runUntil([&] { return !m->ballReachedEnd(); }, Time::time + 5.0));
    ASSERT_EQ(m->currentTurn, 1);
  }
  // Runs until the computer's ball is rolling; the seconds it took.
  double untilRolling(MainScript* m) {
    const double from = Time::time;
    EXPECT_TRUE(runUntil([&] { return m->shotStarted(); }, Time::time + 10.0));
    return Time::time - from;
  }
};

TEST_F(ComputerTest, ItsTurnStartsWhenTheCardGoesUpThreeSecondsAfterThePlayersThrow) {
  MainScript* m = toComputerGame();
  EXPECT_EQ(text("Canvas/A/InGame/ScorecardParent/NamesGroup/NameBtn1/Text")->text, "CPU");
  playerFrame(m);
  EXPECT_FALSE(m->aiPlaying);
  EXPECT_TRUE(m->IsInvoking("ScorecardHideInvoke"));
  runFor(2.9);
  EXPECT_FALSE(m->aiPlaying);
  runFor(0.2);
  EXPECT_TRUE(m->aiPlaying);
  EXPECT_EQ(m->curPlayerName, "CPU");
  EXPECT_EQ(m->hud.scorecardAnimTarget, 1.0f);
  EXPECT_TRUE(shown(kThinking));
  EXPECT_EQ(text(kThinking)->text, "THINKING...");
}

TEST_F(ComputerTest, ItThinksSlidesWaitsAndRollsStraightAtFiftyOrMore) {
  MainScript* m = toComputerGame();
  m->currentTurn = 1;
  Random::seed(7);
  m->AIStart();
  runFor(0.95);
  EXPECT_FALSE(m->cpu.aiMovingBall) << "a second to think";
  ASSERT_TRUE(runUntil([&] { return m->cpu.aiMovingBall; }, Time::time + 0.2));
  EXPECT_GE(m->cpu.aiMoveBallTarget, -1.7f);
  EXPECT_LE(m->cpu.aiMoveBallTarget, 1.7f);
  const double slideFrom = Time::time;
  ASSERT_TRUE(runUntil([&] { return !m->cpu.aiMovingBall; }, Time::time + 3.0));
  EXPECT_NEAR(Time::time - slideFrom, 1.1, 0.1) << "the progress feeds on itself";
  EXPECT_NEAR(m->ball.ballRigidbody->position().x, m->cpu.aiMoveBallTarget, 0.02f * 3.4f);
  EXPECT_NEAR(untilRolling(m), 1.2, 0.05);
  const glm::vec3 v = m->ball.ballRigidbody->velocity();
  EXPECT_LE(std::fabs(v.x), 0.6f + 1e-4f);
  EXPECT_GE(v.z, 49.0f);  // a whole 50 to 69, less one frame of rolling
  EXPECT_LE(v.z, 69.5f);
  EXPECT_TRUE(m->bCheckPinFallTrigger());
  EXPECT_FALSE(shown(kThinking));
}

TEST_F(ComputerTest, TheSlideIsSlowerAtThirtyFrames) {
  MainScript* m = toComputerGame();
  m->currentTurn = 1;
  m->AIStart();
  m->AIStep2();
  m->CancelInvoke("AIStep2");
  const double from = Time::time;
  while (m->cpu.aiMovingBall && Time::time < from + 3.0) zk::GameLoop::frame(1.0f / 30.0f);
  EXPECT_NEAR(Time::time - from, 1.4, 0.1);
}

TEST_F(ComputerTest, ItsSecondBallAimsAtTheLowestNumberedStandingPin) {
  MainScript* m = toComputerGame();
  m->currentTurn = 1;
  m->curShot = 1;
  m->fallenArray.fill(1);
  m->fallenArray[3] = m->fallenArray[7] = 0;
  m->AIStep2();
  EXPECT_FLOAT_EQ(m->cpu.aiMoveBallTarget, m->pins.pinsRigidbodyArray[3]->position().x);
  EXPECT_TRUE(m->cpu.aiMovingBall);
}

TEST_F(ComputerTest, ThePlayersTouchesDoNothingDuringItsTurn) {
  MainScript* m = toComputerGame();
  playerFrame(m);
  runFor(3.1);
  ASSERT_TRUE(m->aiPlaying);
  const float x = m->ball.ballRigidbody->position().x;
  // A drag and a swipe up in the throw zone while it thinks.
  const glm::vec2 from{m->screenWidth * 0.5f, m->TAP_RECT_HEIGHT * 0.3f};
  swipe(from, {from.x + 80.0f, from.y + m->TAP_RECT_HEIGHT * 1.2f}, 10);
  EXPECT_FALSE(m->shotStarted());
  EXPECT_FALSE(m->tapStarted());
  EXPECT_NEAR(m->ball.ballRigidbody->position().x, x, 1e-3f);
}

TEST_F(ComputerTest, AfterItsThrowTheCardGoesUpAtOnceAndItThrowsAgainOrHandsBack) {
  MainScript* m = toComputerGame();
  playerFrame(m);
  runFor(3.1);
  ASSERT_TRUE(m->aiPlaying);
  // Its first ball leaves pins standing: it keeps the turn for its second.
  m->AIStep3();
  ballAtEnd(m);
  m->totalFallenPins = 4;
  ASSERT_TRUE(runUntil([&] { return !m->ballReachedEnd(); }, Time::time + 5.0));
  EXPECT_EQ(m->curShot, 1);
  EXPECT_EQ(m->hud.scorecardAnimTarget, 1.0f) << "no wait after the computer's throw";
  EXPECT_TRUE(m->aiPlaying);
  EXPECT_TRUE(m->IsInvoking("AIStep2"));
  EXPECT_EQ(m->saveData.tpTotalThrows, 0) << "the player's count only";
  // Its second ball closes the frame: the turn is the player's again.
  m->CancelAI();
  m->AIStep3();
  ballAtEnd(m);
  ASSERT_TRUE(runUntil([&] { return !m->ballReachedEnd(); }, Time::time + 5.0));
  EXPECT_EQ(m->currentTurn, 0);
  EXPECT_FALSE(m->aiPlaying);
  EXPECT_EQ(m->curPlayerName, "ANNA");
}

TEST_F(ComputerTest, AStrikeInItsTenthFrameKeepsItsTurn) {
  MainScript* m = toComputerGame();
  m->curFrame = 9;
  m->currentTurn = 1;
  m->AIStart();
  m->CancelAI();
  m->AIStep3();
  ballAtEnd(m);
  m->totalFallenPins = 10;
  ASSERT_TRUE(runUntil([&] { return !m->ballReachedEnd(); }, Time::time + 5.0));
  EXPECT_EQ(m->currentTurn, 1);
  EXPECT_TRUE(m->aiPlaying);
  EXPECT_TRUE(m->IsInvoking("AIStep2"));
}

TEST_F(ComputerTest, QuittingCancelsItsPendingSteps) {
  MainScript* m = toComputerGame();
  m->currentTurn = 1;
  m->AIStart();
  m->QuitToMainMenu();
  EXPECT_FALSE(m->IsInvoking("AIStep2"));
  EXPECT_FALSE(m->cpu.aiMovingBall);
}

TEST_F(HudTest, AComputerGameCompletesWithTheComputerThrowingItsOwnBalls) {
  MainScript* m = toLane("VsCpuBtn");
  // The player's balls go straight down the middle; the computer throws for itself.
  int computerRolls = 0;
  bool wasRolling = false;
  const bool done = runUntil(
      [&] {
        if (!m->bGameComplete && !m->aiPlaying && m->currentTurn == 0 && !m->shotStarted() && !m->ballReachedEnd()) {
          m->ball.ballRigidbody->setVelocity(glm::vec3(0.0f, 0.0f, 55.0f));
          m->Release();
          m->throwWatchdog.start();
        }
        const bool rolling = m->aiPlaying && m->shotStarted();
        if (rolling && !wasRolling) ++computerRolls;
        wasRolling = rolling;
        return m->bGameComplete;
      },
      Time::time + 900.0);
  ASSERT_TRUE(done);
  EXPECT_GE(computerRolls, 10);
  EXPECT_GE(m->throwLog.size(), 20u);
}
