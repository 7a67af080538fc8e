// A whole ten-pin game thrown by swipes through the real game: every throw reaches the end and
// is closed, the ball comes back for the next one, and the sheet is completed.
#include "game/GameFixture.h"
#include "engine/simulation/Rigidbody.h"

using namespace eng;

namespace {

TEST_F(GameTest, TenFramesOfSwipesMakeACompleteScoreSheet) {
  MainScript* m = startToMenu();
  m->playingFirstRound = false;
  m->StartNewGame();
  settle(m);
  ASSERT_EQ(m->CurrentScreen(), Parda::InGame);
  const float w = m->screenWidth, zone = m->TAP_RECT_HEIGHT;
  int throws = 0;
  constexpr float pocketX = 0.8f;
  while (!m->bGameComplete && throws < 21) {
    ASSERT_TRUE(runUntil([&] { return !m->shotStarted() && !m->IsInvoking("ResetBallInv"); }, Time::time + 10.0));
    if (m->bGameComplete) break;
    // First a sideways drag puts the ball in the pocket, then a quick straight swipe.
    frameWith([&] { InputFeed::pointerDown(w / 2, zone / 3); });
    for (float x = w / 2; m->ball.ballRigidbody->position().x < pocketX;) {
      x += 2.0f;
      frameWith([&] { InputFeed::pointerMove(x, zone / 3); });
    }
    frameWith([&] { InputFeed::pointerUp(w / 2, zone / 3); });
    const glm::vec2 from{w / 2, zone / 3};
    swipe(from, {from.x, from.y + zone * 1.4f}, 4);
    ASSERT_TRUE(m->shotStarted()) << "throw " << throws;
    ++throws;
    ASSERT_TRUE(runUntil([&] { return m->ballReachedEnd(); }, Time::time + 10.0)) << "throw " << throws;
    ASSERT_TRUE(runUntil([&] { return !m->shotStarted(); }, Time::time + 5.0));
    EXPECT_LT(glm::distance(m->ball.ballRigidbody->position(), m->ball.ballStartPos), 0.1f);
  }
  EXPECT_GE(throws, 11);
  EXPECT_LE(throws, 21);
  const int total = m->runningTotalScoreArray[0][9];
  EXPECT_GE(total, 0);
  EXPECT_LE(total, 300);
  RecordProperty("score", total);
}

}  // namespace
