// BallTextures: sphere-space pattern functions and the finger holes.
#include "content/BallTextures.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/Noise.h"
#include "content/Paint.h"
#include "engine/core/Log.h"

namespace content {
namespace {

using glm::vec3;
using glm::vec4;
// Paints a ball by treating its surface as a function from a unit direction to a colour.
// ballTexture turns each pixel into such a direction, asks one entry of designs() for the base
// colour, then passes it through withHoles, which paints the grip on top. Working on directions
// instead of image coordinates lets patterns close across the image's side edges and keeps them
// from pinching at the poles. The tables of designs, dots and holes are built on first use and
// shared by later calls.
constexpr float kPi = 3.14159265358979f;

vec3 hex(std::uint32_t h) { return vec3(rgb(h)); }
// Smoothstep: 0 up to e0, 1 from e1 on, with no slope at either end. The two edges must differ,
// since their gap is the divisor.
float smooth01(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
// Hue counts in turns. Each channel is a clamped triangle wave shifted by a third of a turn: h = 0
// gives (1, 0, 0), red. Saturation then blends from white and v scales the result.
vec3 hsv(float h, float s, float v) {
  const vec3 k = glm::clamp(glm::abs(glm::fract(vec3(h) + vec3(1.0f, 2.0f / 3, 1.0f / 3)) * 6.0f -
                                     vec3(3.0f)) - vec3(1.0f),
                            0.0f, 1.0f);
  return v * mix3(vec3(1.0f), k, s);
}
// Evenly spaced colour stops: with four, t = 0.5 becomes 1.5, halfway between the second and
// third. At least two stops are needed, because size() - 2 is unsigned and would wrap.
vec3 ramp(float t, std::initializer_list<vec3> stops) {
  const std::vector<vec3> s(stops);
  t = std::clamp(t, 0.0f, 1.0f) * (s.size() - 1);
  // Capping the index lets t = 1 blend fully into the last stop without reading past it.
  const size_t i = std::min(static_cast<size_t>(t), s.size() - 2);
  return mix3(s[i], s[i + 1], t - i);
}

// Marble bands: a sine across one axis, bent by warped noise.
float marble(const vec3& d, float bands, float warp, std::uint32_t seed) {
  // Noise displaces the point at which the second noise is sampled, which makes the bands curl
  // instead of merely wobble.
  const vec3 q = d * 1.7f + vec3(fbm3(d * 2.0f, 3, seed) * 1.5f);
  return 0.5f + 0.5f * std::sin(d.x * bands + d.y * bands * 0.6f + warp * 6.0f * fbm3(q, 4, seed + 1U));
}

// A point inside a unit cell from the bits of one hash.
vec3 cellPoint(std::uint32_t h) {
  // Three separate ten-bit fields give the three coordinates, each from 0 to 1 inclusive.
  return vec3(float((h >> 2) & 1023U), float((h >> 12) & 1023U), float((h >> 22) & 1023U)) / 1023.0f;
}

// Glitter on a 3D cell grid: bright flakes of random brightness.
float glitter(const vec3& d, float cells, float density, std::uint32_t seed) {
  const vec3 p = d * cells;
  const glm::ivec3 c(glm::floor(p));
  // This seed differs from the position hash below, so a flake's brightness is not tied to its
  // place in the cell.
  const float k = hash01(c.x, c.y, c.z, seed + 4U);
  if (k > density) return 0.0f;
  const float r = glm::length(p - vec3(c) - cellPoint(hash32(c.x, c.y, c.z, seed)));
  // A flake fades out 1 / 2.2, about 0.45, of a cell from its centre. Cells that pass have k
  // between 0 and density, so the same hash also spreads brightness from 0.5 to 1.
  return std::max(0.0f, 1.0f - r * 2.2f) * (0.5f + 0.5f * k / density);
}

// Distances to the nearest and second-nearest feature points (cellular noise).
glm::vec2 worley(const vec3& p, std::uint32_t seed) {
  const glm::ivec3 c(glm::floor(p));
  float f1 = 9.0f, f2 = 9.0f;
  // The nearest point may lie in a neighbouring cell, so the surrounding 27 are searched.
  // Distances stay squared until the return.
  for (int z = -1; z <= 1; ++z)
    for (int y = -1; y <= 1; ++y)
      for (int x = -1; x <= 1; ++x) {
        const glm::ivec3 n = c + glm::ivec3(x, y, z);
        const vec3 to = p - vec3(n) - cellPoint(hash32(n.x, n.y, n.z, seed));
        const float dist = glm::dot(to, to);
        if (dist < f1) {
          // The old nearest point moves to second place first, which keeps f1 <= f2.
          f2 = f1;
          f1 = dist;
        } else if (dist < f2) {
          f2 = dist;
        }
      }
  return {std::sqrt(f1), std::sqrt(f2)};
}

float stars(const vec3& d, std::uint32_t seed) {
  // The coarser grid makes flakes three times as wide, so a few large stars stand among many small
  // ones.
  return std::min(1.0f, glitter(d, 90.0f, 0.08f, seed) * 2.0f + glitter(d, 30.0f, 0.05f, seed + 9U) * 1.5f);
}

using Design = std::function<vec3(const vec3&)>;

const std::array<Design, kBallCount>& designs() {
  // A design's position is its ball index, so reordering entries changes which ball gets which
  // look. An entry left out would be an empty function, which throws when called.
  static const std::array<Design, kBallCount> table = {
      // 0 cherry gloss
      [](const vec3& d) {
        return mix3(hex(0xe0202e), hex(0xa50f1e), fbm3(d * 2.5f, 3, 11U) * 0.8f);
      },
      // 1 ocean swirl
      [](const vec3& d) {
        const float m = marble(d, 5.0f, 1.0f, 21U);
        return ramp(m, {hex(0x0b2d7a), hex(0x1f6fe0), hex(0x66c7ff), hex(0xf2fbff)});
      },
      // 2 emerald sparkle
      [](const vec3& d) {
        vec3 c = mix3(hex(0x0b6b3a), hex(0x1fbf6a), fbm3(d * 3.0f, 3, 31U));
        return c + vec3(glitter(d, 120.0f, 0.35f, 32U)) * vec3(0.7f, 1.0f, 0.8f);
      },
      // 3 royal two-tone: purple over gold with a wavy white seam
      [](const vec3& d) {
        const float phi = std::atan2(d.z, d.x);
        // Whole waves around the ball make the seam meet itself where atan2 jumps from pi to -pi.
        const float s = d.y + 0.14f * std::sin(phi * 3.0f);
        const vec3 top = mix3(hex(0x5a1fa8), hex(0x8a4fe0), fbm3(d * 2.0f, 2, 41U));
        const vec3 bottom = mix3(hex(0xffb61c), hex(0xffd866), fbm3(d * 2.0f, 2, 42U));
        const vec3 c = mix3(bottom, top, smooth01(-0.01f, 0.01f, s));
        return mix3(c, vec3(1.0f), 1.0f - smooth01(0.02f, 0.05f, std::abs(s)));
      },
      // 4 racing stripes around a tilted axis on white
      [](const vec3& d) {
        const float a = glm::dot(d, glm::normalize(vec3(0.35f, 1.0f, 0.2f)));
        const float x = std::abs(a), e = 0.006f;
        const vec3 white = hex(0xf7f7f7);
        // Bands are painted from the equator outward, each mix replacing everything beyond its
        // edge: orange to 0.2, white to 0.25, black to 0.31, then white. Taking abs(a) mirrors
        // them on both sides.
        vec3 c = mix3(hex(0xff6a13), white, smooth01(0.2f - e, 0.2f + e, x));
        c = mix3(c, hex(0x151515), smooth01(0.25f - e, 0.25f + e, x));
        return mix3(c, white, smooth01(0.31f - e, 0.31f + e, x));
      },
      // 5 galaxy
      [](const vec3& d) {
        const float n = fbm3(d * 2.2f + vec3(fbm3(d * 3.0f, 3, 51U)), 4, 52U);
        const float pink = smooth01(0.5f, 0.75f, fbm3(d * 3.5f, 3, 53U));
        vec3 c = ramp(n, {hex(0x05041a), hex(0x1b0f4f), hex(0x3d2a9c), hex(0x2fb8e6)});
        c = mix3(c, hex(0xe23fa8), pink * 0.6f);
        return c + vec3(stars(d, 54U));
      },
      // 6 inferno: flames licking up from the bottom over black
      [](const vec3& d) {
        const float v = 0.5f - 0.5f * d.y;
        // The lower frequency along y stretches the noise into upright tongues.
        const float n = fbm3(d * vec3(5.0f, 1.6f, 5.0f), 4, 61U);
        // With n at 0.5, heat runs from -0.45 at the top through 0.3 at the equator to 1.05 at the
        // bottom. The doubled black stop keeps everything up to 0.2 black.
        const float heat = v * 1.5f + (n - 0.5f) * 1.3f - 0.45f;
        return ramp(heat, {hex(0x0b0b10), hex(0x0b0b10), hex(0xb3120b), hex(0xff6a00), hex(0xffd23a),
                           hex(0xfff6c2)});
      },
      // 7 bubblegum pearl
      [](const vec3& d) {
        const float m = marble(d, 4.0f, 0.8f, 71U);
        return ramp(m, {hex(0xff4fa0), hex(0xff8cc6), hex(0xffe0f0), hex(0xc9a2ff)});
      },
      // 8 midnight pearl
      [](const vec3& d) {
        const float n = fbm3(d * 2.0f + vec3(fbm3(d * 4.0f, 2, 81U)), 3, 82U);
        return mix3(hex(0x070914), hex(0x25408f), n * n * 1.2f) + vec3(glitter(d, 140.0f, 0.05f, 83U) * 0.6f);
      },
      // 9 gold rush
      [](const vec3& d) {
        vec3 c = mix3(hex(0xa86b0c), hex(0xffcf4a), fbm3(d * 3.0f, 3, 91U));
        return c + vec3(glitter(d, 150.0f, 0.45f, 92U)) * vec3(1.0f, 0.95f, 0.7f);
      },
      // 10 lava: dark rock cells with glowing cracks
      [](const vec3& d) {
        const glm::vec2 f = worley(d * 3.2f + vec3(0.4f * fbm3(d * 4.0f, 2, 101U)), 102U);
        // The two distances are equal on the border between cells, so a small gap marks a crack.
        const float crack = 1.0f - smooth01(0.0f, 0.12f, f.y - f.x);
        vec3 rock = mix3(hex(0x1a1210), hex(0x3a2a24), fbm3(d * 6.0f, 3, 103U));
        return mix3(rock, ramp(crack, {hex(0xb3120b), hex(0xff7a00), hex(0xffe066)}), crack);
      },
      // 11 rainbow swirl
      [](const vec3& d) {
        const float h = fbm3(d * 1.6f + vec3(fbm3(d * 2.5f, 3, 111U)), 3, 112U) * 2.5f + d.y * 0.3f;
        // Dropping the whole part wraps the hue without a visible jump, since hues 0 and 1 are the
        // same colour.
        return hsv(h - std::floor(h), 0.7f, 1.0f);
      },
      // 12 polka dots on sunny yellow
      [](const vec3& d) {
        // Evenly spread dots: a Fibonacci lattice over the sphere; nearest dot = largest dot product.
        static const std::array<vec3, 42> dots = [] {
          std::array<vec3, 42> p{};
          for (size_t i = 0; i < p.size(); ++i) {
            // Equal steps in y cut the sphere into slices of equal area, and the half step keeps
            // dots off the poles: the first sits at y = 1 - 1/42.
            const float y = 1.0f - 2.0f * (i + 0.5f) / p.size(), r = std::sqrt(1.0f - y * y);
            p[i] = vec3(r * std::cos(i * 2.39996323f), y, r * std::sin(i * 2.39996323f));
          }
          return p;
        }();
        float best = -1.0f;
        for (const vec3& p : dots) best = std::max(best, glm::dot(d, p));
        // For unit vectors the squared distance is 2 - 2 * dot. The max guards the root when
        // rounding lifts the dot product above 1.
        const float chord = std::sqrt(std::max(0.0f, 2.0f * (1.0f - best)));
        return mix3(hex(0xff3d7f), hex(0xffd21f), smooth01(0.164f, 0.176f, chord));
      },
      // 13 glacier ice
      [](const vec3& d) {
        const float m = marble(d, 3.0f, 0.9f, 131U);
        const glm::vec2 f = worley(d * 4.0f, 132U);
        const float vein = 1.0f - smooth01(0.0f, 0.05f, f.y - f.x);
        return mix3(ramp(m, {hex(0x0a5d8f), hex(0x3fb8e8), hex(0xbff0ff)}), vec3(1.0f), vein * 0.8f);
      },
      // 14 candy spiral
      [](const vec3& d) {
        // The factor 3 gives three arms, and the y term twists them from pole to pole.
        const float s = std::sin(std::atan2(d.z, d.x) * 3.0f + d.y * 7.0f);
        return mix3(mix3(hex(0xffe9ec), hex(0xffffff), smooth01(-0.1f, -0.02f, s)), hex(0xe8112d),
                    smooth01(0.2f, 0.3f, s));
      },
      // 15 neon rings on night blue
      [](const vec3& d) {
        const float phi = std::atan2(d.z, d.x);
        const float r1 = std::abs(d.y - 0.25f * std::sin(phi * 4.0f));
        const vec3 e = glm::normalize(vec3(1.0f, 0.0f, 0.8f));
        const float r2 = std::abs(glm::dot(d, e) - 0.2f * std::sin(std::atan2(d.y, d.z) * 5.0f));
        vec3 c = mix3(hex(0x0a0b24), hex(0x1a1050), fbm3(d * 2.0f, 2, 151U));
        // A narrow core plus a wide, weaker halo makes the glow: at r1 = 0.05 the core is down to
        // about 0.02 while the halo still adds 0.23.
        c += hex(0x21f5ff) * (std::exp(-r1 * r1 / 0.0006f) + 0.35f * std::exp(-r1 * r1 / 0.006f));
        c += hex(0xff2bd6) * (std::exp(-r2 * r2 / 0.0006f) + 0.35f * std::exp(-r2 * r2 / 0.006f));
        return c;
      },
  };
  return table;
}

struct Hole {
  vec3 centre;
  float radius;  // radians
  float reach;   // cosine of the widest angle the hole's bevel reaches
};

// A conventional grip: two finger holes side by side and the thumb hole below them.
const std::array<Hole, 3>& holes() {
  static const std::array<Hole, 3> grip = [] {
    auto dir = [](float lon, float lat) {
      // Longitude 0 faces +z and a quarter turn faces +x; latitude rises toward +y.
      return vec3(std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon));
    };
    const float g = kPi * 0.5f;  // the grip faces +x
    // The 0.03 margin takes in the bevel, which has faded to almost nothing there. The holes lie
    // far enough apart that these reaches do not overlap.
    auto hole = [](vec3 c, float r) { return Hole{c, r, std::cos(r + 0.03f)}; };
    return std::array<Hole, 3>{hole(dir(g - 0.17f, 0.2f), 0.1f), hole(dir(g + 0.17f, 0.2f), 0.1f),
                               hole(dir(g, -0.33f), 0.12f)};
  }();
  return grip;
}

vec3 withHoles(const vec3& d, vec3 c) {
  for (const Hole& h : holes()) {
    const float cosAng = glm::dot(d, h.centre);
    // Cosine falls as the angle grows, so this skips distant pixels without an acos.
    if (cosAng < h.reach) continue;
    // Signed angle to the hole's edge, negative inside. Rounding can push the dot product past 1,
    // where acos would return NaN.
    const float edge = std::acos(std::min(cosAng, 1.0f)) - h.radius;
    // A soft dark bevel ring just outside, then the dark bore, darkest at its centre.
    const float rim = std::exp(-std::pow((edge - 0.012f) / 0.008f, 2.0f));
    c = mix3(c, c * 0.55f, rim * 0.6f);
    const float inside = 1.0f - smooth01(-0.006f, 0.006f, edge);
    // The factor 1.5 reaches full darkness two thirds of the way in from the edge.
    const vec3 bore = mix3(hex(0x2c2c30), hex(0x050505), std::clamp(-edge / h.radius * 1.5f, 0.0f, 1.0f));
    // The bore goes on after the bevel to cover the part of the ring that spills inside.
    c = mix3(c, bore, inside);
  }
  return c;
}

}  // namespace

eng::Image ballTexture(int index) {
  if (index < 0 || index >= kBallCount) {
    eng::log::error("content: no ball design " + std::to_string(index) + ", using design 0");
    index = 0;
  }
  const Design& design = designs()[static_cast<size_t>(index)];
  eng::Image img(kBallTextureWidth, kBallTextureHeight);
  // The same mapping as build::equirectDirection, with the trigonometry hoisted per row and column.
  std::vector<glm::vec2> column(static_cast<size_t>(img.width));
  for (int x = 0; x < img.width; ++x) {
    // Sampling at pixel centres gives the first and last columns distinct directions; the row
    // angles below likewise never hit a pole exactly.
    const float phi = 2.0f * kPi * (x + 0.5f) / img.width;
    column[size_t(x)] = {std::sin(phi), std::cos(phi)};
  }
  for (int y = 0; y < img.height; ++y) {
    const float theta = kPi * (y + 0.5f) / img.height, st = std::sin(theta), ct = std::cos(theta);
    for (int x = 0; x < img.width; ++x) {
      // The vector has unit length by construction, which the dot products in the designs and
      // withHoles rely on to act as cosines. Row 0 lies next to the +y pole.
      const vec3 d(st * column[size_t(x)].x, ct, st * column[size_t(x)].y);
      img.set(x, y, vec4(withHoles(d, design(d)), 1.0f));
    }
  }
  return img;
}

}  // namespace content
