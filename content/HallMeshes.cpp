// HallMeshes: the hall's lights and the neighbouring racks.
#include "content/HallMeshes.h"

#include <cmath>

#include "content/AlleyMeshes.h"
#include "content/MeshBuild.h"
#include "content/Paint.h"
#include "content/PropMeshes.h"

namespace content {
namespace {

using glm::vec3;
using glm::vec4;

constexpr float kSides[2] = {-1.0f, 1.0f};
constexpr float kLightRowDepth = 1.2f;

const vec4 kPanelLight = rgb(0xfff6e2);
const vec4 kMaskingLamp = rgb(0xfff0cc);
const vec4 kSconce = rgb(0xffd9a0);
const vec4 kSensorLamp = rgb(0xff3b30);

// A glowing level rectangle at height y, facing down (a ceiling panel) or up.
void levelPanel(eng::MeshData& m, float x0, float x1, float z0, float z1, float y, const vec4& c, float facing = -1.0f) {
  const vec3 n(0, facing, 0);
  build::quad(m, {{x0, y, z0}, n, {0, 0}}, {{x1, y, z0}, n, {1, 0}}, {{x1, y, z1}, n, {1, 1}},
              {{x0, y, z1}, n, {0, 1}}, c);
}

// A glowing rectangle facing the bowler (-z) on the plane z.
void frontPanel(eng::MeshData& m, float x0, float x1, float y0, float y1, float z, const vec4& c) {
  const vec3 back(0, 0, -1);
  build::quad(m, {{x0, y0, z}, back, {0, 1}}, {{x1, y0, z}, back, {1, 1}}, {{x1, y1, z}, back, {1, 0}},
              {{x0, y1, z}, back, {0, 0}}, c);
}

}  // namespace

float neighbourLaneX(const AlleyLayout& a, float side) {
  const float gutterW = a.gutterOuterX - a.gutterInnerX;
  return side * (a.kickbackX + a.kickbackThickness + gutterW + a.laneHalfWidth);
}

float hallWallX(const AlleyLayout& a, float side) {
  const float gutterW = a.gutterOuterX - a.gutterInnerX;
  return side * (a.kickbackX + a.kickbackThickness + 2.0f * gutterW + 2.0f * a.laneHalfWidth + a.kickbackThickness);
}

eng::MeshData hallLightsMesh(const AlleyLayout& a) {
  eng::MeshData m;
  const float hallStart = a.foulLineZ - kHallBehindFoul, hallEnd = a.pitEndZ;
  const float y = kHoodY - 0.05f;
  // A row of panels over each lane, lit from the approach to the pins.
  const float lanes[3] = {neighbourLaneX(a, -1.0f), 0.0f, neighbourLaneX(a, 1.0f)};
  for (float z = hallStart + 4.0f; z + kLightRowDepth < a.deckEndZ; z += kLightRowStep)
    for (float x : lanes) levelPanel(m, x - 3.2f, x + 3.2f, z, z + kLightRowDepth, y, kPanelLight);
  // Lamp strips along the masking panels' lower and upper edges light them and the decks.
  const float maskZ = a.deckEndZ - 1.5f - 0.02f;
  const float maskHalf = a.kickbackX + a.kickbackThickness;
  for (float x : lanes) {
    frontPanel(m, x - maskHalf, x + maskHalf, kMaskingBottom - 0.3f, kMaskingBottom, maskZ, kMaskingLamp);
    frontPanel(m, x - maskHalf, x + maskHalf, kMaskingTop, kMaskingTop + 0.18f, maskZ, kMaskingLamp * vec4(0.9f, 0.85f, 0.8f, 1.0f));
  }
  for (float s : kSides) {
    // Sconces on the pilasters, facing into the hall.
    const float wall = hallWallX(a, s) - s * 0.62f;
    for (float z = hallStart + kPilasterStep; z < hallEnd; z += kPilasterStep) {
      const vec3 in(-s, 0, 0);
      build::quad(m, {{wall, 10.5f, z - 0.35f}, in, {0, 1}}, {{wall, 10.5f, z + 0.35f}, in, {1, 1}},
                  {{wall, 12.0f, z + 0.35f}, in, {1, 0}}, {{wall, 12.0f, z - 0.35f}, in, {0, 0}}, kSconce);
    }
    // The foul-line sensors' lamps, on the capping at each end of the line.
    const float x = s * (a.gutterOuterX + 0.25f);
    levelPanel(m, x - 0.12f, x + 0.12f, a.foulLineZ - 0.12f, a.foulLineZ + 0.12f, kCappingTop + 0.3f, kSensorLamp, 1.0f);
  }
  return m;
}

eng::MeshData neighbourRacksMesh(const AlleyLayout& a) {
  eng::MeshData m;
  // Far from the camera, a few dozen pixels tall: 6 sides and every third profile point are
  // as round at that size, at a fifth of the near pin's triangles.
  const eng::MeshData pin = pinMesh(a, 6, 3);
  for (float s : kSides)
    for (const glm::vec2& spot : a.pinSpots()) {
      eng::MeshData p = pin;
      for (auto& v : p.vertices) v.position += vec3(neighbourLaneX(a, s) + spot.x, 0.0f, spot.y);
      m.append(p);
    }
  return m;
}

}  // namespace content
