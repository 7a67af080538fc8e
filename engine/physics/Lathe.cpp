// Lathe: mass properties by slicing the solid into thin discs, and the hull of its outline.
#include "engine/physics/Lathe.h"

#include <algorithm>
#include <cmath>

namespace eng::phys {

LatheMass latheMass(const std::vector<LatheProfilePoint>& profile, float mass) {
  // Discs of the volume, its first moment, and second moments (radial r^4 and axial y^2).
  double vol = 0.0, my = 0.0, r4 = 0.0, y2 = 0.0;
  constexpr int kSlices = 64;
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const LatheProfilePoint a = profile[i], b = profile[i + 1];
    const double h = static_cast<double>(b.y) - a.y;
    if (h <= 0.0) continue;
    for (int k = 0; k < kSlices; ++k) {
      const double t = (k + 0.5) / kSlices;
      const double y = a.y + h * t;
      const double r = a.r + (static_cast<double>(b.r) - a.r) * t;
      const double dv = M_PI * r * r * h / kSlices;
      vol += dv;
      my += dv * y;
      r4 += dv * r * r;
      y2 += dv * y * y;
    }
  }
  LatheMass out;
  if (vol <= 0.0) return out;
  out.volume = static_cast<float>(vol);
  const double cy = my / vol;
  out.centreY = static_cast<float>(cy);
  const double density = mass / vol;
  const double iyy = 0.5 * density * r4;  // discs about their axis: m r^2 / 2
  // Discs about a diameter (m r^2 / 4) plus the parallel axis to the centre of mass.
  const double ixx = 0.25 * density * r4 + density * (y2 - vol * cy * cy);
  out.inertia = glm::vec3(static_cast<float>(ixx), static_cast<float>(iyy), static_cast<float>(ixx));
  return out;
}

namespace {

// Upper convex outline of the profile seen as points (y, r): the part a hull keeps.
std::vector<LatheProfilePoint> convexOutline(const std::vector<LatheProfilePoint>& p) {
  std::vector<LatheProfilePoint> out;
  for (const LatheProfilePoint& q : p) {
    while (out.size() >= 2) {
      const LatheProfilePoint& a = out[out.size() - 2];
      const LatheProfilePoint& b = out.back();
      const float cross = (b.y - a.y) * (q.r - a.r) - (b.r - a.r) * (q.y - a.y);
      if (cross >= 0.0f) out.pop_back();  // b lies on or inside the chord a-q
      else break;
    }
    out.push_back(q);
  }
  return out;
}

}  // namespace

std::vector<glm::vec3> latheHullPoints(const std::vector<LatheProfilePoint>& profile,
                                       float centreY, int segments, float margin) {
  std::vector<glm::vec3> pts;
  if (profile.size() < 2) return pts;
  const float yMin = profile.front().y + margin;
  const float yMax = profile.back().y - margin;
  segments = std::max(3, segments);
  int ring = 0;
  for (const LatheProfilePoint& q : convexOutline(profile)) {
    const float y = std::clamp(q.y, yMin, yMax) - centreY;
    const float r = q.r - margin;
    if (r <= 1e-4f) {
      pts.emplace_back(0.0f, y, 0.0f);
      continue;
    }
    // Alternate rings are turned half a segment, which keeps the hull rounder.
    const float turn = 0.5f * static_cast<float>(ring++ % 2);
    for (int s = 0; s < segments; ++s) {
      const float a = 2.0f * static_cast<float>(M_PI) * (static_cast<float>(s) + turn) / segments;
      pts.emplace_back(r * std::cos(a), y, r * std::sin(a));
    }
  }
  return pts;
}

}  // namespace eng::phys
