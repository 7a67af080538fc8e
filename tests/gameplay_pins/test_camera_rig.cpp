// The camera rig in the real game, headless: the flight to the menu view, the chase target,
// the field of view on tall screens and the short way round for the camera's angles.
#include "game/GameFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/simulation/Rigidbody.h"
#include "engine/ui/UiScreen.h"

using namespace eng;

namespace {

TEST_F(GameTest, TheCameraFliesFromItsStartToTheHoveringMenuView) {
  MainScript* m = startToMenu();
  ASSERT_NE(m->rig.cameraObjTransform, nullptr);
  EXPECT_EQ(m->rig.cameraObjTransform->parent(), m->rig.camParentObjMainMenuTransform);
  runFor(5.0);
  EXPECT_LT(glm::length(m->rig.cameraObjTransform->localPosition), 0.05f);
  // The menu parent hovers about its scene pose.
  EXPECT_LT(glm::distance(m->rig.camParentObjMainMenuTransform->position(), m->rig.CAM_MENU_PARENT_DEFAULT_POS), 3.0f);
  EXPECT_GT(m->rig.cameraAnimSpeed, 0.0f);
}

// The expected target sits 10 behind the ball in z and stops at 75, with x held within 3 of the
// centre: a ball at z 84.9 gives 74.9, one at 90 gives 75 instead of 80. Once the end is reached,
// x returns to 0 whatever the ball's x.
TEST_F(GameTest, TheChaseTargetFollowsTheBallWithinItsLimits) {
  MainScript* m = startToMenu();
  struct Case {
    glm::vec3 ball;
    bool reachedEnd;
    float targetX, targetZ;
  };
  for (const Case c : {Case{{1.0f, 1, 84.9f}, false, 1.0f, 74.9f}, Case{{4.0f, 1, 90.0f}, false, 3.0f, 75.0f},
                       Case{{-4.0f, 1, 20.0f}, false, -3.0f, 10.0f}, Case{{2.0f, 1, 110.0f}, true, 0.0f, 75.0f}}) {
    m->ball.ballRigidbody->setPosition(c.ball);
    // All cases share one game, so the throw is cleared before each; ReachEnd needs a rolling
    // throw, hence the Release before it.
    m->ClearThrow();
    if (c.reachedEnd) {
      m->Release();
      m->ReachEnd();
    }
    m->CameraUpdate();
    EXPECT_FLOAT_EQ(m->rig.camTargetPos.x, c.targetX) << c.ball.x;
    EXPECT_NEAR(m->rig.camTargetPos.z, c.targetZ, 1e-4f) << c.ball.z;
  }
}

TEST_F(GameTest, OnlyScreensTallerThanSixteenByNineWidenTheField) {
  struct Case {
    float w, h, fov;
  };
  // The second screen is 2.0 tall against 16:9's 1.778, a factor of 1.125: 2 * atan(1.125 * tan
  // 30) gives 66.01 degrees.
  for (const Case c : {Case{1080, 1920, 60.0f}, Case{1000, 2000, 66.01f}}) {
    UiScreen::set({c.w, c.h}, Rect{0, 0, c.w, c.h});
    MainScript* m = startToMenu();
    EXPECT_NEAR(m->rig.defaultFOV, c.fov, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(m->rig.cameraObjCamera->fieldOfView, c.fov, 0.01f);
    zk::shutdownGame();
  }
  // The window size is shared state, so it must be reset or later tests would start with the last
  // case's size.
  UiScreen::reset();
}

TEST_F(GameTest, TheCameraTurnsTheShortWayBackToItsParent) {
  MainScript* m = startToMenu();
  // From 359.9 the short way to 0 is 0.1 degrees upwards through the wrap; the long way would show
  // angles far outside the accepted window.
  m->rig.cameraObjTransform->setLocalEulerAngles({359.9f, 0.0f, 0.0f});
  m->rig.camRotVelocity = glm::vec3(0.0f);
  for (int i = 0; i < 3; ++i) {
    zk::headlessFrame();
    const float x = m->rig.cameraObjTransform->localEulerAngles().x;
    EXPECT_TRUE(x > 359.9f || x < 0.1f) << x;
  }
}

}  // namespace
