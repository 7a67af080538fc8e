// PropMeshes: the lathe of the pin profile with its stripes, the ball sphere, shadow quads.
#include "content/PropMeshes.h"

#include <algorithm>

#include "content/MeshBuild.h"
#include "content/Paint.h"

namespace content {
namespace {

const glm::vec4 kPinWhite = rgb(0xf6f5f2);
const glm::vec4 kPinRed = rgb(0xd0151f);

float radiusAt(const std::vector<glm::vec2>& profile, float y) {
  if (profile.empty()) return 0.0f;
  if (y <= profile.front().x) return profile.front().y;
  for (size_t i = 1; i < profile.size(); ++i)
    if (y <= profile[i].x) {
      const float t = (y - profile[i - 1].x) / (profile[i].x - profile[i - 1].x);
      return profile[i - 1].y + (profile[i].y - profile[i - 1].y) * t;
    }
  return profile.back().y;
}

bool inStripe(const AlleyLayout& a, float y) {
  return std::any_of(a.pinNeckStripes.begin(), a.pinNeckStripes.end(),
                     [&](const glm::vec2& s) { return y > s.x && y < s.y; });
}

}  // namespace

float pinRadiusAt(const AlleyLayout& a, float y) {
  if (a.pinProfile.empty() || y > a.pinProfile.back().x || y < a.pinProfile.front().x) return 0.0f;
  return radiusAt(a.pinProfile, y);
}

float pinHeight(const AlleyLayout& a) { return a.pinProfile.empty() ? 0.0f : a.pinProfile.back().x; }

PinShape pinShape(const AlleyLayout& a) {
  PinShape s;
  const auto& p = a.pinProfile;
  if (p.empty()) return s;
  s.height = pinHeight(a);
  for (const auto& q : p)
    if (q.y > s.maxRadius) {
      s.maxRadius = q.y;
      s.maxRadiusY = q.x;
    }
  // Solid of revolution: the centroid weights each slice by its area, r squared.
  const int steps = 2000;
  double moment = 0.0, volume = 0.0;
  for (int i = 0; i < steps; ++i) {
    const float y = p.front().x + (s.height - p.front().x) * (i + 0.5f) / steps;
    const double r = radiusAt(p, y);
    volume += r * r;
    moment += r * r * y;
  }
  s.centerOfMassY = volume > 0.0 ? static_cast<float>(moment / volume) : 0.0f;
  return s;
}

eng::MeshData pinMesh(const AlleyLayout& a) { return pinMesh(a, kPinSegments, 1); }

eng::MeshData pinMesh(const AlleyLayout& a, int segments, int profileStep) {
  // Profile points plus a doubled ring at each stripe edge, so the red starts sharply.
  std::vector<float> edges;
  for (const auto& s : a.pinNeckStripes) edges.insert(edges.end(), {s.x, s.y});
  std::vector<build::LatheRing> rings;
  size_t e = 0;
  std::sort(edges.begin(), edges.end());
  const size_t last = a.pinProfile.empty() ? 0 : a.pinProfile.size() - 1;
  for (size_t i = 0; i < a.pinProfile.size(); ++i) {
    // Fewer rings for a pin seen from afar; the base and the top always stay.
    if (i != last && i % static_cast<size_t>(std::max(profileStep, 1)) != 0) continue;
    const float y = a.pinProfile[i].x;
    while (e < edges.size() && edges[e] < y) {
      const float r = radiusAt(a.pinProfile, edges[e]);
      const float below = edges[e] - 1e-4f, above = edges[e] + 1e-4f;
      rings.push_back({edges[e], r, inStripe(a, below) ? kPinRed : kPinWhite});
      rings.push_back({edges[e], r, inStripe(a, above) ? kPinRed : kPinWhite});
      ++e;
    }
    rings.push_back({y, a.pinProfile[i].y, inStripe(a, y) ? kPinRed : kPinWhite});
  }
  return build::lathe(rings, segments, true, true);
}

eng::MeshData ballMesh() { return build::sphere(1.0f, 32, 20, glm::vec4(1.0f)); }
eng::MeshData coarseBallMesh() { return build::sphere(1.0f, 16, 10, glm::vec4(1.0f)); }

eng::MeshData shadowBlobMesh() {
  eng::MeshData m;
  // Wider than the ball, so the soft edge shows round it from a camera behind and above.
  build::floorRect(m, -1.6f, 1.6f, -1.6f, 1.6f, 0.0f, glm::vec4(1.0f), glm::vec2(1.0f / 3.2f),
                   glm::vec2(0.5f));
  return m;
}

eng::MeshData shadowStreakMesh() {
  eng::MeshData m;
  build::floorRect(m, -0.5f, 0.5f, 0.0f, 1.0f, 0.0f, glm::vec4(1.0f), glm::vec2(1.0f),
                   glm::vec2(0.5f, 0.0f));
  return m;
}

}  // namespace content
