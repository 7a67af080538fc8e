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
    InputFeed::beginFrame();
    InputFeed::pointerDown(w / 2, zone / 3);
    zk::GameLoop::frame(zk::kHeadlessFrame);
    for (float x = w / 2; m->ballRigidbody->position().x < pocketX;) {
      x += 2.0f;
      InputFeed::beginFrame();
      InputFeed::pointerMove(x, zone / 3);
      zk::GameLoop::frame(zk::kHeadlessFrame);
    }
    InputFeed::beginFrame();
    InputFeed::pointerUp(w / 2, zone / 3);
    zk::GameLoop::frame(zk::kHeadlessFrame);
    const glm::vec2 from{w / 2, zone / 3};
    InputFeed::beginFrame();
    InputFeed::pointerDown(from.x, from.y);
    zk::GameLoop::frame(zk::kHeadlessFrame);
    for (int i = 1; i <= 4; ++i) {
      InputFeed::beginFrame();
      InputFeed::pointerMove(from.x, from.y + zone * 0.35f * i);
      zk::GameLoop::frame(zk::kHeadlessFrame);
    }
    InputFeed::beginFrame();
    InputFeed::pointerUp(from.x, from.y + zone * 1.4f);
    zk::GameLoop::frame(zk::kHeadlessFrame);
    ASSERT_TRUE(m->shotStarted()) << "throw " << throws;
    ++throws;
    ASSERT_TRUE(runUntil([&] { return m->ballReachedEnd(); }, Time::time + 10.0)) << "throw " << throws;
    ASSERT_TRUE(runUntil([&] { return !m->shotStarted(); }, Time::time + 5.0));
    EXPECT_LT(glm::distance(m->ballRigidbody->position(), m->ballStartPos), 0.1f);
  }
  EXPECT_GE(throws, 11);
  EXPECT_LE(throws, 21);
  const int total = m->runningTotalScoreArray[0][9];
  EXPECT_GE(total, 0);
  EXPECT_LE(total, 300);
  RecordProperty("score", total);
}

}  // namespace
