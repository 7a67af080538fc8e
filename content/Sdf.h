// Sdf: signed distances of flat shapes (negative inside), the building blocks of icons,
// medals and UI pieces; combine them with the set operations at the end.
#pragma once
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <initializer_list>

namespace content::sdf {

inline float circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

// Box with centre c, half size h and corner radius r.
inline float roundBox(glm::vec2 p, glm::vec2 c, glm::vec2 h, float r) {
  const glm::vec2 q = glm::abs(p - c) - h + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A stroke of radius r from a to b.
inline float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

inline float ring(glm::vec2 p, glm::vec2 c, float r, float halfWidth) {
  return std::abs(glm::length(p - c) - r) - halfWidth;
}

// Convex or concave polygon, exact (winding-independent).
template <size_t N>
float polygon(glm::vec2 p, const glm::vec2 (&v)[N]) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = N - 1; i < N; j = i, ++i) {
    const glm::vec2 e = v[j] - v[i], w = p - v[i];
    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Star with n points, outer radius ro and inner radius ri, one point straight up.
inline float star(glm::vec2 p, glm::vec2 c, int n, float ro, float ri) {
  const glm::vec2 q = p - c;
  const float seg = 3.14159265f / n;
  float a = std::atan2(q.x, -q.y);
  a = std::fmod(a + 2.0f * seg * 64.0f, 2.0f * seg);
  if (a > seg) a = 2.0f * seg - a;
  const float len = glm::length(q);
  const glm::vec2 r(len * std::sin(a), len * std::cos(a));  // folded into one half point
  const glm::vec2 tip(0.0f, ro), valley(ri * std::sin(seg), ri * std::cos(seg));
  const glm::vec2 e = valley - tip, w = r - tip;
  const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
  const float side = e.x * w.y - e.y * w.x;  // positive outside
  return glm::length(b) * (side > 0.0f ? 1.0f : -1.0f);
}

inline float unite(float a, float b) { return std::min(a, b); }
inline float unite(std::initializer_list<float> ds) { return std::min(ds); }
inline float cut(float a, float b) { return std::max(a, -b); }
inline float intersect(float a, float b) { return std::max(a, b); }

}  // namespace content::sdf
