// Camera math against values worked out by hand: projections, pixel/world conversions, and
// the mirror, camera-space plane and oblique matrices of the lane reflection.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraMath.h"

using namespace eng;

namespace {

void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

void expectRow(const glm::mat4& m, int row, const glm::vec4& v, float eps = 1e-5f) {
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(m[c][row], v[c], eps) << "row " << row << " col " << c;
}

// A camera at (0, 0, 10) looking down -z; 90° vertical field, square 200x200 viewport.
struct SquareCamera {
  glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 10), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
  glm::mat4 proj = cam::perspective(90.0f, 1.0f, 1.0f, 100.0f);
  PixelRect vp{0, 0, 200, 200};
};

}  // namespace

TEST(CameraMath, PerspectiveFromVerticalFieldOfView) {
  const glm::mat4 p = cam::perspective(90.0f, 2.0f, 1.0f, 10.0f);
  // cot(45°) = 1 vertically, halved horizontally by the 2:1 aspect.
  EXPECT_NEAR(p[1][1], 1.0f, 1e-6f);
  EXPECT_NEAR(p[0][0], 0.5f, 1e-6f);
  expectRow(p, 2, {0, 0, -11.0f / 9.0f, -20.0f / 9.0f});
  expectRow(p, 3, {0, 0, -1, 0});
}

TEST(CameraMath, ScreenPointToRayThroughCentreAndCorner) {
  SquareCamera c;
  const cam::Ray centre = cam::screenPointToRay({100, 100}, c.vp, c.view, c.proj);
  expectNear(centre.origin, {0, 0, 9});  // on the near plane
  expectNear(centre.direction, {0, 0, -1});
  // The top-right corner of a 90° square frustum is 45° off in both x and y.
  const cam::Ray corner = cam::screenPointToRay({200, 200}, c.vp, c.view, c.proj);
  expectNear(corner.direction, glm::normalize(glm::vec3(1, 1, -1)));
}

TEST(CameraMath, ScreenToWorldAndBackAtADistance) {
  SquareCamera c;
  // 10 units ahead the frustum is 20 wide: the pixel three quarters across is x = 5.
  expectNear(cam::screenToWorld({150, 100}, 10.0f, c.vp, c.view, c.proj), {5, 0, 0});
  // Lower-left origin: pixel row 0 is the bottom edge.
  expectNear(cam::screenToWorld({100, 0}, 10.0f, c.vp, c.view, c.proj), {0, -10, 0});
  expectNear(cam::worldToScreen({5, 0, 0}, c.vp, c.view, c.proj), {150, 100, 10});

  // An offset, non-square viewport and a tilted camera round-trip.
  const glm::mat4 view = glm::lookAt(glm::vec3(3, 6, -11), glm::vec3(0, 1, 14), glm::vec3(0, 1, 0));
  const glm::mat4 proj = cam::perspective(55.0f, 0.5625f, 0.3f, 300.0f);
  const PixelRect vp{40, 0, 540, 960};
  const glm::vec3 s = cam::worldToScreen({1.5f, 0.0f, 20.0f}, vp, view, proj);
  expectNear(cam::screenToWorld({s.x, s.y}, s.z, vp, view, proj), {1.5f, 0.0f, 20.0f}, 1e-3f);
}

TEST(CameraMath, ScreenToWorldWithAnOrthographicCamera) {
  const glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 10), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
  const glm::mat4 proj = glm::ortho(-4.0f, 4.0f, -2.0f, 2.0f, 0.5f, 50.0f);
  expectNear(cam::screenToWorld({100, 50}, 7.0f, {0, 0, 100, 100}, view, proj), {4, 0, 3});
}

TEST(CameraMath, ReflectionMatrixMirrorsPointsInThePlane) {
  // y = 0: y flips, nothing else moves.
  const glm::mat4 floor = cam::reflectionMatrix({0, 1, 0, 0});
  expectRow(floor, 0, {1, 0, 0, 0});
  expectRow(floor, 1, {0, -1, 0, 0});
  expectRow(floor, 2, {0, 0, 1, 0});
  expectRow(floor, 3, {0, 0, 0, 1});
  // y = 2 (0, 1, 0, -2): row 1 is (0, -1, 0, 4), so (1, 3, 5) lands on (1, 1, 5).
  const glm::mat4 raised = cam::reflectionMatrix({0, 1, 0, -2});
  expectRow(raised, 1, {0, -1, 0, 4});
  expectNear(glm::vec3(raised * glm::vec4(1, 3, 5, 1)), {1, 1, 5});
  // A tilted plane x = z through the origin swaps x and z.
  const float h = std::sqrt(0.5f);
  const glm::mat4 diagonal = cam::reflectionMatrix({h, 0, -h, 0});
  expectNear(glm::vec3(diagonal * glm::vec4(2, 7, 0, 1)), {0, 7, 2});
  // Mirroring twice is the identity.
  const glm::mat4 twice = diagonal * diagonal;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(twice[c][r], r == c ? 1.0f : 0.0f, 1e-5f);
}

TEST(CameraMath, CameraSpacePlaneOfTheFloorSeenFromAbove) {
  // Camera at (0, 5, 0) looking straight down (-y), up = +z: eye x = world x, eye y = world z,
  // eye -z = world -y. The floor's up (0, 1, 0) is eye +z; the offset plane y = 0.07 lies
  // 4.93 in front of the eye: (0, 0, 1, 4.93).
  const glm::mat4 view = glm::lookAt(glm::vec3(0, 5, 0), glm::vec3(0, 0, 0), glm::vec3(0, 0, 1));
  const glm::vec4 p = cam::cameraSpacePlane(view, {0, 0, 0}, {0, 1, 0}, 1.0f, 0.07f);
  EXPECT_NEAR(p.x, 0.0f, 1e-5f);
  EXPECT_NEAR(p.y, 0.0f, 1e-5f);
  EXPECT_NEAR(p.z, 1.0f, 1e-5f);
  EXPECT_NEAR(p.w, 4.93f, 1e-5f);
  const glm::vec4 flipped = cam::cameraSpacePlane(view, {0, 0, 0}, {0, 1, 0}, -1.0f, 0.07f);
  EXPECT_NEAR(flipped.z, -1.0f, 1e-5f);
  EXPECT_NEAR(flipped.w, -4.93f, 1e-5f);
  // A normal too short to trust gives the zero direction.
  const glm::vec4 degenerate = cam::cameraSpacePlane(view, {0, 0, 0}, {0, 1e-7f, 0}, 1.0f, 0.0f);
  EXPECT_EQ(glm::vec3(degenerate), glm::vec3(0.0f));
}

TEST(CameraMath, ObliqueProjectionByHand) {
  // 90°, square, near 1, far 10; clip plane z = -2 facing away from the eye (keep z <= -2).
  // q = P⁻¹(0, 0, 1, 1) = (0, 0, -1, 0.1); c·q = 0.8; c' = 2.5c = (0, 0, -2.5, -5);
  // row 2 = c' - row 3 = (0, 0, -1.5, -5).
  const glm::mat4 p = cam::perspective(90.0f, 1.0f, 1.0f, 10.0f);
  const glm::mat4 o = cam::obliqueProjection(p, {0, 0, -1, -2});
  expectRow(o, 0, {1, 0, 0, 0});
  expectRow(o, 1, {0, 1, 0, 0});
  expectRow(o, 2, {0, 0, -1.5f, -5.0f});
  expectRow(o, 3, {0, 0, -1, 0});
  const auto ndcZ = [&](float z) {
    const glm::vec4 c = o * glm::vec4(0, 0, z, 1);
    return c.z / c.w;
  };
  EXPECT_NEAR(ndcZ(-2.0f), -1.0f, 1e-5f);  // the plane is the new near plane
  EXPECT_NEAR(ndcZ(-10.0f), 1.0f, 1e-5f);  // the far plane stays
}

TEST(CameraMath, ObliqueMirrorCameraClipsWhatLiesBelowTheLane) {
  // The reflection pass as the lane does it: mirror in y = 0 (offset 0.07), clip plane in the
  // mirrored camera's eye space, oblique projection from the source camera's.
  const float offset = 0.07f;
  const glm::vec3 eye(0, 6, -11);
  const glm::mat4 view = glm::lookAt(eye, glm::vec3(0, 1, 14), glm::vec3(0, 1, 0));
  const glm::mat4 proj = cam::perspective(55.0f, 0.5625f, 0.3f, 300.0f);
  const glm::mat4 mirror = cam::reflectionMatrix({0, 1, 0, -offset});
  const glm::mat4 mirroredView = view * mirror;
  const glm::vec4 plane = cam::cameraSpacePlane(mirroredView, {0, 0, 0}, {0, 1, 0}, 1.0f, offset);
  const glm::mat4 oblique = cam::obliqueProjection(proj, plane);

  const auto ndc = [&](const glm::vec3& world) {
    const glm::vec4 c = oblique * mirroredView * glm::vec4(world, 1.0f);
    return glm::vec3(c) / c.w;
  };
  // A pin head above the lane is drawn; a point under the lane falls in front of the new
  // near plane and is clipped.
  const glm::vec3 above = ndc({0.5f, 3.0f, 20.0f});
  EXPECT_GT(above.z, -1.0f);
  EXPECT_LT(above.z, 1.0f);
  EXPECT_LT(ndc({0.5f, -0.5f, 20.0f}).z, -1.0f);
  // x and y rows are the source camera's: a point on the mirror plane lands on the same
  // pixel in both cameras, which is why the lane samples the texture at its own pixel.
  const glm::vec3 onPlane(1.0f, offset, 12.0f);
  const glm::vec4 src = proj * view * glm::vec4(onPlane, 1.0f);
  const glm::vec3 mirrored = ndc(onPlane);
  EXPECT_NEAR(mirrored.x, src.x / src.w, 1e-4f);
  EXPECT_NEAR(mirrored.y, src.y / src.w, 1e-4f);
  // The mirrored eye sits below the plane.
  EXPECT_NEAR((mirror * glm::vec4(eye, 1.0f)).y, -6.0f + 2.0f * offset, 1e-5f);
}

TEST(CameraMath, SphereInClipVolumeKeepsWhatMayShowAndDropsTheRest) {
  const SquareCamera c;
  const glm::mat4 vp = c.proj * c.view;
  struct Case {
    glm::vec3 center;
    float radius;
    bool inside;
    const char* what;
  };
  // The camera at z = 10 sees z from 9 down to -90, |x|, |y| < distance.
  const Case cases[] = {
      {{0, 0, 0}, 0.1f, true, "straight ahead"},
      {{12, 0, 0}, 1.0f, false, "well right of the view"},
      {{10.5f, 0, 0}, 1.0f, true, "right edge, sphere reaching in"},
      {{0, -12, 0}, 1.0f, false, "below the view"},
      {{0, 0, 12}, 1.0f, false, "behind the eye"},
      {{0, 0, 9.5f}, 1.0f, true, "straddling the near plane"},
      {{0, 0, -95}, 2.0f, false, "beyond the far plane"},
      {{0, 0, -91}, 2.0f, true, "straddling the far plane"},
  };
  for (const Case& k : cases)
    EXPECT_EQ(cam::sphereInClipVolume(vp, k.center, k.radius), k.inside) << k.what;
}

namespace {

// The lane's mirror camera: its oblique near plane is the lane (y = 0) pushed up by the
// clip offset.
glm::mat4 laneMirrorViewProj() {
  const float offset = 0.07f;
  const glm::mat4 view = glm::lookAt(glm::vec3(0, 6, -11), glm::vec3(0, 1, 14), glm::vec3(0, 1, 0));
  const glm::mat4 proj = cam::perspective(55.0f, 0.5625f, 0.3f, 300.0f);
  const glm::mat4 mirroredView = view * cam::reflectionMatrix({0, 1, 0, -offset});
  const glm::vec4 plane = cam::cameraSpacePlane(mirroredView, {0, 0, 0}, {0, 1, 0}, 1.0f, offset);
  return cam::obliqueProjection(proj, plane) * mirroredView;
}

}  // namespace

TEST(CameraMath, SphereInClipVolumeDropsWhatLiesUnderTheMirror) {
  // A sphere under the lane is culled, one above it or touching it is kept.
  const glm::mat4 vp = laneMirrorViewProj();
  EXPECT_TRUE(cam::sphereInClipVolume(vp, {0.0f, 0.3f, 20.0f}, 0.2f));
  EXPECT_TRUE(cam::sphereInClipVolume(vp, {0.0f, -0.1f, 20.0f}, 0.3f));
  EXPECT_FALSE(cam::sphereInClipVolume(vp, {0.0f, -1.0f, 20.0f}, 0.3f));
}

TEST(CameraMath, BoxInClipVolumeDropsTheFlatThingsUnderTheMirrorThatASphereKeeps) {
  // A long, thin floor just under the clip plane has a bounding sphere that reaches far above
  // the lane, its box does not.
  const glm::mat4 vp = laneMirrorViewProj();
  struct Case {
    glm::mat4 model;
    glm::vec3 center, halfExtent;
    bool inside;
    const char* what;
  };
  const glm::mat4 none(1.0f);
  const glm::mat4 raised = glm::translate(none, {0.0f, 0.5f, 0.0f});
  const glm::mat4 turnedUp = glm::rotate(none, glm::radians(90.0f), {1.0f, 0.0f, 0.0f});
  const Case cases[] = {
      {none, {0, 0, 10}, {0.5f, 0.0f, 18.0f}, false, "the lane itself, on the plane"},
      {none, {0, 0.02f, 3}, {0.1f, 0.0f, 0.1f}, false, "a shadow lying on the lane"},
      {raised, {0, 0, 10}, {0.5f, 0.0f, 18.0f}, true, "the same floor lifted above the plane"},
      {turnedUp, {0, 10, 0}, {0.5f, 0.0f, 18.0f}, true, "the floor stood up: its placement turns the box"},
      {none, {0, 1, 20}, {0.2f, 0.2f, 0.2f}, true, "a box above the lane"},
      {none, {40, 1, 20}, {0.2f, 0.2f, 0.2f}, false, "a box far to the side"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(cam::boxInClipVolume(vp, k.model, k.center, k.halfExtent), k.inside) << k.what;
  }
  // What the sphere round that lane keeps, the box drops.
  EXPECT_TRUE(cam::sphereInClipVolume(vp, {0, 0, 10}, 18.0f));
}
