// Noise: lattice hashing and quintic-smoothed value noise.
#include "content/Noise.h"

#include <cmath>

namespace content {
namespace {

std::uint32_t mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * t; }
int wrap(int v, int period) {
  if (period <= 0) return v;
  const int m = v % period;
  return m < 0 ? m + period : m;
}

}  // namespace

float hash01(int x, int y, int z, std::uint32_t seed) {
  std::uint32_t h = mix(seed * 0x9e3779b9U + 0x632be5abU);
  h = mix(h ^ static_cast<std::uint32_t>(x) * 0x85ebca6bU);
  h = mix(h ^ static_cast<std::uint32_t>(y) * 0xc2b2ae35U);
  h = mix(h ^ static_cast<std::uint32_t>(z) * 0x27d4eb2fU);
  return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

float noise3(const glm::vec3& p, std::uint32_t seed) {
  const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
  const int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
  const float tx = fade(p.x - fx), ty = fade(p.y - fy), tz = fade(p.z - fz);
  auto h = [&](int dx, int dy, int dz) { return hash01(x + dx, y + dy, z + dz, seed); };
  const float a = lerp(lerp(h(0, 0, 0), h(1, 0, 0), tx), lerp(h(0, 1, 0), h(1, 1, 0), tx), ty);
  const float b = lerp(lerp(h(0, 0, 1), h(1, 0, 1), tx), lerp(h(0, 1, 1), h(1, 1, 1), tx), ty);
  return lerp(a, b, tz);
}

float noise2(const glm::vec2& p, const glm::ivec2& period, std::uint32_t seed) {
  const float fx = std::floor(p.x), fy = std::floor(p.y);
  const int x = static_cast<int>(fx), y = static_cast<int>(fy);
  const float tx = fade(p.x - fx), ty = fade(p.y - fy);
  const int x0 = wrap(x, period.x), x1 = wrap(x + 1, period.x);
  const int y0 = wrap(y, period.y), y1 = wrap(y + 1, period.y);
  return lerp(lerp(hash01(x0, y0, 0, seed), hash01(x1, y0, 0, seed), tx),
              lerp(hash01(x0, y1, 0, seed), hash01(x1, y1, 0, seed), tx), ty);
}

float fbm3(const glm::vec3& p, int octaves, std::uint32_t seed) {
  float sum = 0.0f, weight = 1.0f, total = 0.0f, freq = 1.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += noise3(p * freq, seed + static_cast<std::uint32_t>(i) * 131U) * weight;
    total += weight;
    weight *= 0.5f;
    freq *= 2.0f;
  }
  return total > 0.0f ? sum / total : 0.0f;
}

float fbm2(const glm::vec2& p, const glm::ivec2& period, int octaves, std::uint32_t seed) {
  float sum = 0.0f, weight = 1.0f, total = 0.0f;
  glm::vec2 q = p;
  glm::ivec2 per = period;
  for (int i = 0; i < octaves; ++i) {
    sum += noise2(q, per, seed + static_cast<std::uint32_t>(i) * 131U) * weight;
    total += weight;
    weight *= 0.5f;
    q *= 2.0f;
    per *= 2;
  }
  return total > 0.0f ? sum / total : 0.0f;
}

}  // namespace content
