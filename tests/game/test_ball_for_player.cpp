// The lane ball wears the current player's ball: the chosen one, or a random one after the
// game's first throw.
#include "GameFixture.h"
#include "engine/graphics/MeshRenderer.h"

using namespace eng;

TEST_F(GameTest, TheLaneBallWearsTheCurrentPlayersBall) {
  MainScript* m = startToMenu();
  auto* ball = GameObject::Find("Ball/ballMesh")->GetComponent<MeshRenderer>();
  ASSERT_NE(ball, nullptr);
  m->saveData.randomBall = {0, 1, 1, 2};
  m->saveData.selectedBall = {11, 0, 0, 0};
  m->currentTurn = 0;
  m->SetBallForPlayer();
  EXPECT_EQ(ball->textureName, "ball11");
  // A random ball for player 1 before the first throw is ball 0.
  m->saveData.randomBall[0] = 1;
  m->throwNumber[0] = 0;
  m->SetBallForPlayer();
  EXPECT_EQ(ball->textureName, "ball0");
  // Any other setting leaves the ball as it is.
  m->currentTurn = 3;
  m->SetBallForPlayer();
  EXPECT_EQ(ball->textureName, "ball0");
  m->currentTurn = 1;
  bool sawOther = false;
  for (int i = 0; i < 40 && !sawOther; ++i) {
    m->SetBallForPlayer();
    sawOther = ball->textureName != "ball0";
  }
  EXPECT_TRUE(sawOther);
}
