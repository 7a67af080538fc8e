// A camera's screen conversions: rays through pixels of the letterboxed viewport, and the
// round trip between the world and the screen.
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "GraphicsFixture.h"

using namespace eng;

TEST_F(GraphicsTest, ScreenPointToRayGoesThroughThePixel) {
  Camera* c = camera("Main", {0, 2, -10});
  c->fieldOfView = 60.0f;
  // The viewport's centre looks straight ahead, along the object's forward (+z).
  const cam::Ray centre = c->ScreenPointToRay({270, 480});
  EXPECT_NEAR(centre.direction.x, 0.0f, 1e-5f);
  EXPECT_NEAR(centre.direction.y, 0.0f, 1e-5f);
  EXPECT_NEAR(centre.direction.z, 1.0f, 1e-5f);
  // The top edge is half the vertical field of view up.
  const cam::Ray top = c->ScreenPointToRay({270, 960});
  EXPECT_NEAR(glm::degrees(std::atan2(top.direction.y, top.direction.z)), 30.0f, 1e-3f);
  // The right edge is to the camera's right (+x when looking along +z).
  EXPECT_GT(c->ScreenPointToRay({540, 480}).direction.x, 0.0f);
  // Lower-left origin: a low pixel looks down.
  EXPECT_LT(c->ScreenPointToRay({270, 0}).direction.y, 0.0f);
}

TEST_F(GraphicsTest, RaysFollowTheLetterboxAndTheCameraTurn) {
  // A wide window: the 9:16 viewport sits in the middle, 656 px from the left.
  UiScreen::set({1920, 1080}, {656, 0, 607, 1080});
  Camera* c = camera("Main", {0, 0, 0});
  c->transform().setEulerAngles({0, 90, 0});  // now looking along +x
  const cam::Ray r = c->ScreenPointToRay({656 + 303.5f, 540});
  EXPECT_NEAR(r.direction.x, 1.0f, 1e-4f);
  EXPECT_NEAR(c->aspect(), 607.0f / 1080.0f, 1e-6f);
}

TEST_F(GraphicsTest, WorldToScreenAndBack) {
  Camera* c = camera("Main", {1, 3, -8});
  c->transform().setEulerAngles({15, 5, 0});
  const glm::vec3 world(0.5f, 0.2f, 20.0f);
  const glm::vec3 screen = c->WorldToScreenPoint(world);
  EXPECT_GT(screen.z, 0.0f);
  const glm::vec3 back = c->ScreenToWorldPoint(screen);
  EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);
  // Behind the camera: negative distance.
  EXPECT_LT(c->WorldToScreenPoint({1, 3, -20}).z, 0.0f);
}

TEST_F(GraphicsTest, ATargetCameraUsesTheTargetsPixels) {
  Camera* c = camera("Main");
  c->setTargetTexture(7, {256, 256});
  EXPECT_EQ(c->pixelRect(), (PixelRect{0, 0, 256, 256}));
  EXPECT_FLOAT_EQ(c->aspect(), 1.0f);
  c->setAspect(0.5625f);  // a reflection keeps its source's aspect
  EXPECT_FLOAT_EQ(c->aspect(), 0.5625f);
  c->setTargetTexture(0, {});
  EXPECT_EQ(c->pixelRect(), (PixelRect{0, 0, 540, 960}));
}
