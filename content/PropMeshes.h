// PropMeshes: the pin, the ball and the flat shadow quads.
//
// The pin's origin is at the centre of its BASE (y = 0 at the bottom, y = height at the
// top), its axis +y; the physics hull is centred on the centre of mass, so a body placed at
// p draws the mesh at p - (0, pinShape().centerOfMassY, 0). White with two red neck
// stripes as vertex colours; uv: u around, v from 0 at the top to 1 at the base.
// The ball is a UV sphere of radius 1 about its centre laid out for a 2:1 equirectangular
// texture (see build::equirectDirection); its finger holes are in the ball textures.
#pragma once
#include "content/Alley.h"
#include "engine/render/MeshData.h"

namespace content {

constexpr int kPinSegments = 16;

struct PinShape {
  float height = 0.0f;
  float maxRadius = 0.0f;
  float maxRadiusY = 0.0f;
  // Height of the centre of mass of a solid pin of the profile above its base.
  float centerOfMassY = 0.0f;
};
PinShape pinShape(const AlleyLayout& a);
// The pin's height alone, without the integration pinShape does: cheap enough per pixel.
float pinHeight(const AlleyLayout& a);
// Radius of the pin profile at height y above the base (0 above the top).
float pinRadiusAt(const AlleyLayout& a, float y);

eng::MeshData pinMesh(const AlleyLayout& a);
// The same pin with `segments` sides and every profileStep-th profile point (base and top kept).
eng::MeshData pinMesh(const AlleyLayout& a, int segments, int profileStep);
// A sphere with the ball textures' latitude-longitude mapping; the coarse one for the mirror and
// for a ball far down the lane.
eng::MeshData ballMesh();
eng::MeshData coarseBallMesh();
// Upward quad of the ball's ground shadow, centred on the origin, 2.6 wide (texture
// "shadow_blob"); draw it just above the surface under the ball.
eng::MeshData shadowBlobMesh();
// Upward quad of a pin's shadow streak, 1 wide across x and running from z = 0 to z = 1
// (texture "shadow_streak", v along the length): scale z to the streak's length and turn
// it about y from the pin's foot toward its head.
eng::MeshData shadowStreakMesh();

}  // namespace content
