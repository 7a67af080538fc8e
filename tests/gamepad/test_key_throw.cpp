// The throw from keys and a gamepad: the stand-in finger slides the ball, a held button
// charges a swipe whose speed stays within the swipe's own range, and a side held while
// charging bends the hook that way.
#include "engine/simulation/Rigidbody.h"
#include "tests/gamepad/PadFixture.h"

class KeyThrowTest : public PadTest {
 protected:
  // Holds the throw key (Space) for `frames` frames, with `side` held too, and lets it go.
  void charge(int frames, SDL_Keycode side = SDLK_UNKNOWN) {
    std::vector<SDL_Event> down{key(SDL_KEYDOWN, SDLK_SPACE)};
    if (side != SDLK_UNKNOWN) down.push_back(key(SDL_KEYDOWN, side));
    frame(down);
    this->frames(frames - 1);
    std::vector<SDL_Event> up{key(SDL_KEYUP, SDLK_SPACE)};
    if (side != SDLK_UNKNOWN) up.push_back(key(SDL_KEYUP, side));
    frame(up);
  }
  // The swipe takes a tenth of a second; then the ball rolls.
  void roll(MainScript* m) { runUntil([&] { return m->shotStarted(); }, eng::Time::time + 1.0); }
  void nextBall(MainScript* m) {
    ASSERT_TRUE(runUntil([&] { return !m->shotStarted() && !m->aiPlaying && m->nav.screenToGoAfterMenuAnim == Parda::Null; },
                         eng::Time::time + 30.0));
  }
};

TEST_F(KeyThrowTest, ArrowsSlideTheBallAcrossTheApproachAndStopAtTheEdge) {
  MainScript* m = toLane();
  const float x0 = m->ball.ballRigidbody->position().x;
  frame({key(SDL_KEYDOWN, SDLK_RIGHT)});
  frames(29);
  frame({key(SDL_KEYUP, SDLK_RIGHT)});
  const float moved = m->ball.ballRigidbody->position().x - x0;
  // Half a second at three units a second.
  EXPECT_NEAR(moved, 1.5f, 0.3f);
  EXPECT_FALSE(m->shotStarted());
  frame({key(SDL_KEYDOWN, SDLK_LEFT)});
  frames(400);
  frame({key(SDL_KEYUP, SDLK_LEFT)});
  EXPECT_FLOAT_EQ(m->ball.ballRigidbody->position().x, -MainScript::BALL_OFFSET_LIMIT);
  EXPECT_FALSE(m->bBallSelectionActive);
}

TEST_F(KeyThrowTest, TheChargeSetsTheSpeedWithinTheSwipesRange) {
  MainScript* m = toLane();
  m->saveData.spinAfterThrow = false;
  // A tap of the button is the weakest swipe that throws, a full charge the strongest.
  charge(1);
  roll(m);
  ASSERT_TRUE(m->shotStarted());
  const float weak = m->gesture.shootForce;
  EXPECT_GE(weak, 30.0f);
  EXPECT_LE(weak, 40.0f);
  EXPECT_FLOAT_EQ(m->gesture.spinValue, 0.0f);
  nextBall(m);
  charge(60);
  roll(m);
  ASSERT_TRUE(m->shotStarted());
  EXPECT_GE(m->gesture.shootForce, 45.0f);
  EXPECT_LE(m->gesture.shootForce, 70.0f);
  EXPECT_EQ(m->saveData.tpTotalThrows, 2);
}

TEST_F(KeyThrowTest, ASideHeldWhileChargingHooksTheBallThatWay) {
  for (const SDL_Keycode side : {SDLK_RIGHT, SDLK_LEFT}) {
    MainScript* m = toLane();
    m->saveData.spinAfterThrow = false;
    charge(60, side);
    roll(m);
    ASSERT_TRUE(m->shotStarted());
    const float sign = side == SDLK_RIGHT ? 1.0f : -1.0f;
    // It leaves away from the hook's side and its spin curls it back.
    EXPECT_GT(m->gesture.spinValue * sign, 1.0f);
    EXPECT_LT(m->gesture.shootAngle * sign, -0.03f);
    zk::shutdownGame();
  }
}

TEST_F(KeyThrowTest, TheGamepadThrowsAndSteersTheRollingBall) {
  MainScript* m = toLane();
  if (!plugPad()) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  m->saveData.spinAfterThrow = true;
  padButton(SDL_CONTROLLER_BUTTON_A, true);
  frames(40);
  padButton(SDL_CONTROLLER_BUTTON_A, false);
  roll(m);
  ASSERT_TRUE(m->shotStarted());
  frames(10);
  const float vx = m->ball.ballRigidbody->velocity().x;
  padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  frames(20);
  padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  EXPECT_GT(m->ball.ballRigidbody->velocity().x, vx + 0.5f);
}
