// Noise: lattice hashing and quintic-smoothed value noise over a fixed permutation table
// (fast enough to fill every texture at start-up; the table is built from a constant hash).
#include "content/Noise.h"

#include <array>
#include <cmath>

namespace content {
namespace {

// Each step can be undone modulo 2^32 (shift-xors and odd multipliers), so distinct inputs never
// collide. Zero maps to zero, which is why hash32 adds a constant along with the seed.
std::uint32_t mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

struct Lattice {
  // A permutation of 0..255 stored twice, so that at() can add a masked coordinate to an entry (at
  // most 255 + 255 = 510) without wrapping the index again.
  std::array<std::uint8_t, 512> perm{};
  std::array<float, 256> value{};
  Lattice() {
    for (int i = 0; i < 256; ++i) {
      perm[i] = static_cast<std::uint8_t>(i);
      // Dropping 8 bits leaves 24, which a float holds exactly, so the largest value is 16777215 /
      // 16777216 and never rounds up to 1.
      value[i] = static_cast<float>(mix(static_cast<std::uint32_t>(i) + 0x51ed27U) >> 8) * (1.0f / 16777216.0f);
    }
    for (int i = 255; i > 0; --i) {  // Fisher-Yates with a fixed hash: the same every run
      const int j = static_cast<int>(mix(static_cast<std::uint32_t>(i) * 0x9e3779b9U) % (i + 1));
      std::swap(perm[i], perm[j]);
    }
    for (int i = 0; i < 256; ++i) perm[256 + i] = perm[i];
  }
  float at(int x, int y, int z) const {
    // The masks also bring negative coordinates into range (-1 becomes 255), so the lattice
    // repeats every 256 cells on each axis.
    return value[perm[perm[perm[x & 255] + (y & 255)] + (z & 255)]];
  }
};

const Lattice& lattice() {
  static const Lattice table;
  return table;
}

// Each seed looks at its own far-away part of the lattice.
int seedShift(std::uint32_t seed, int axis) {
  // Axes 0, 1 and 2 take separate bytes of the product, starting at bits 5, 13 and 21. Adding 1
  // keeps seed 0 from making the product zero.
  return static_cast<int>(((seed + 1U) * 0x9e3779b9U >> (8 * axis + 5)) & 255U);
}

// Slope and curvature are zero at t = 0 and t = 1, so neighbouring cells join without visible
// creases.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * t; }
// C++ remainders keep the dividend's sign: with period 4, -1 % 4 is -1 and becomes 3. A period of
// zero or less turns wrapping off.
int wrap(int v, int period) {
  if (period <= 0) return v;
  const int m = v % period;
  return m < 0 ? m + period : m;
}

}  // namespace

std::uint32_t hash32(int x, int y, int z, std::uint32_t seed) {
  // The casts come before the multiplications so that negative coordinates and large products wrap
  // as unsigned instead of overflowing a signed int.
  return mix(mix(static_cast<std::uint32_t>(x) * 0x8da6b343U ^ static_cast<std::uint32_t>(y) * 0xd8163841U ^
                 static_cast<std::uint32_t>(z) * 0xcb1ab31fU) ^
             (seed * 0x9e3779b9U + 0x632be5abU));
}

float hash01(int x, int y, int z, std::uint32_t seed) {
  return static_cast<float>(hash32(x, y, z, seed) >> 8) * (1.0f / 16777216.0f);
}

float noise3(const glm::vec3& p, std::uint32_t seed) {
  const Lattice& l = lattice();
  // Floor, not truncation, keeps the fraction in range below zero: -0.25 lies in cell -1 at 0.75.
  const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
  const int x = static_cast<int>(fx) + seedShift(seed, 0), y = static_cast<int>(fy) + seedShift(seed, 1),
            z = static_cast<int>(fz) + seedShift(seed, 2);
  const float tx = fade(p.x - fx), ty = fade(p.y - fy), tz = fade(p.z - fz);
  const float a = lerp(lerp(l.at(x, y, z), l.at(x + 1, y, z), tx), lerp(l.at(x, y + 1, z), l.at(x + 1, y + 1, z), tx), ty);
  const float b = lerp(lerp(l.at(x, y, z + 1), l.at(x + 1, y, z + 1), tx),
                       lerp(l.at(x, y + 1, z + 1), l.at(x + 1, y + 1, z + 1), tx), ty);
  return lerp(a, b, tz);
}

float noise2(const glm::vec2& p, const glm::ivec2& period, std::uint32_t seed) {
  const Lattice& l = lattice();
  const float fx = std::floor(p.x), fy = std::floor(p.y);
  const int x = static_cast<int>(fx), y = static_cast<int>(fy);
  const float tx = fade(p.x - fx), ty = fade(p.y - fy);
  // Wrap before shifting by the seed, so the period holds for every seed.
  const int sx = seedShift(seed, 0), sy = seedShift(seed, 1), sz = seedShift(seed, 2);
  // The far corner is wrapped separately: with period 4, cell 3 blends towards corner 0, not 4,
  // which closes the seam.
  const int x0 = wrap(x, period.x) + sx, x1 = wrap(x + 1, period.x) + sx;
  const int y0 = wrap(y, period.y) + sy, y1 = wrap(y + 1, period.y) + sy;
  return lerp(lerp(l.at(x0, y0, sz), l.at(x1, y0, sz), tx), lerp(l.at(x0, y1, sz), l.at(x1, y1, sz), tx), ty);
}

float fbm3(const glm::vec3& p, int octaves, std::uint32_t seed) {
  float sum = 0.0f, weight = 1.0f, total = 0.0f, freq = 1.0f;
  for (int i = 0; i < octaves; ++i) {
    // The seed step gives each octave its own lattice shift, so the octaves don't line up around
    // the origin.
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
    // The period doubles along with the coordinates, so every octave still repeats over the same
    // span of p.
    per *= 2;
  }
  return total > 0.0f ? sum / total : 0.0f;
}

}  // namespace content
