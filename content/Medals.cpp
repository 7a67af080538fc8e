// Medals: ribbon straps, the lit bevel of the disc and the embossed number.
#include "content/Medals.h"

#include <array>
#include <cmath>
#include <string>

#include "content/Lettering.h"
#include "content/Sdf.h"
#include "engine/core/Log.h"

namespace content {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

struct MedalLook {
  std::uint32_t light, mid, dark;      // the metal
  std::uint32_t ribbon, ribbonStripe;  // the straps
};

constexpr std::array<MedalLook, kMedalCount> kLooks = {{
    {0xfff4b0, 0xf3c232, 0x9c6a08, 0xd7263d, 0xffffff},
    {0xffffff, 0xc8d0dc, 0x6f7886, 0x2a5bd7, 0xffffff},
    {0xffd9b0, 0xcf8446, 0x7a4018, 0x1f9a57, 0xffffff},
}};

constexpr int kW = 256, kH = 320;
const vec2 kCentre(128.0f, 200.0f);
constexpr float kRadius = 104.0f, kRimInner = 88.0f;

vec3 metal(const MedalLook& m, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t < 0.5f ? mix3(vec3(rgb(m.dark)), vec3(rgb(m.mid)), t * 2.0f)
                  : mix3(vec3(rgb(m.mid)), vec3(rgb(m.light)), t * 2.0f - 1.0f);
}

// A ribbon strap between two points on the top edge and two at the disc, with a centre stripe.
void strap(eng::Image& img, vec2 a0, vec2 a1, vec2 b1, vec2 b0, const MedalLook& m) {
  const vec2 outer[4] = {a0, a1, b1, b0};
  paintShape(img, [&](vec2 p) { return sdf::polygon(p, outer); },
             [&](vec2 p) { return vec4(vec3(rgb(m.ribbon)) * (1.0f - 0.35f * p.y / kH), 1.0f); });
  auto lerp = [](vec2 x, vec2 y, float t) { return x + (y - x) * t; };
  const vec2 inner[4] = {lerp(a0, a1, 0.38f), lerp(a0, a1, 0.62f), lerp(b0, b1, 0.62f),
                         lerp(b0, b1, 0.38f)};
  paintShape(img, [&](vec2 p) { return sdf::polygon(p, inner); },
             [&](vec2 p) { return vec4(vec3(rgb(m.ribbonStripe)) * (1.0f - 0.3f * p.y / kH), 1.0f); });
}

}  // namespace

eng::Image medalTexture(int rankIndex) {
  if (rankIndex < 0 || rankIndex >= kMedalCount) {
    eng::log::error("content: no medal for rank index " + std::to_string(rankIndex) + ", using gold");
    rankIndex = 0;
  }
  const MedalLook& m = kLooks[static_cast<size_t>(rankIndex)];
  eng::Image img(kW, kH);
  strap(img, {34, 0}, {100, 0}, {150, 170}, {98, 170}, m);
  strap(img, {156, 0}, {222, 0}, {158, 170}, {106, 170}, m);

  const vec3 light = glm::normalize(vec3(-0.5f, -0.7f, 0.8f));  // from the upper left
  Mask disc = maskOf(kW, kH, [&](vec2 p) { return sdf::circle(p, kCentre, kRadius); });
  Mask shadow = offset(disc, 0, 6);
  blur(shadow, 8.0f);
  paintMask(img, shadow, 0, 0, [](vec2) { return vec4(0, 0, 0, 0.4f); });
  paintMask(img, disc, 0, 0, [&](vec2 p) {
    const vec2 q = p - kCentre;
    const float r = glm::length(q);
    const vec2 radial = r > 0.0f ? q / r : vec2(0.0f);
    vec3 n(0.0f, 0.0f, 1.0f);
    if (r > kRimInner) {  // the rounded rim
      const float a = 3.14159f * ((r - kRimInner) / (kRadius - kRimInner) - 0.5f);
      n = vec3(radial * std::sin(a), std::cos(a));
    } else if (r > kRimInner - 6.0f) {  // a sunken step inside the rim
      n = glm::normalize(vec3(-radial * 0.6f, 1.0f));
    }
    float t = 0.35f + 0.65f * std::max(0.0f, glm::dot(n, light));
    if (r <= kRimInner - 6.0f) {
      // Brushed sunburst face, brighter toward the upper left.
      const float ang = std::atan2(q.y, q.x);
      t = 0.55f + 0.12f * std::sin(ang * 24.0f) * (r / kRimInner) - 0.18f * (q.x + q.y) / kRadius;
    }
    return vec4(metal(m, t), 1.0f);
  });

  const std::string number = std::to_string(rankIndex + 1);
  Mask digits = renderText(number, 130.0f, 0.0f, 12);
  const int ox = static_cast<int>(kCentre.x) - digits.width / 2;
  const int oy = static_cast<int>(kCentre.y) - digits.height / 2;
  // Embossed: a dark edge below right, a light edge above left, then the raised face.
  paintMask(img, offset(digits, 3, 3), ox, oy, [&](vec2) { return vec4(metal(m, 0.0f), 0.9f); });
  paintMask(img, offset(digits, -2, -2), ox, oy, [&](vec2) { return vec4(metal(m, 1.0f), 1.0f); });
  paintMask(img, digits, ox, oy, [&](vec2 p) {
    return vec4(metal(m, 0.85f - 0.45f * p.y / std::max(1, digits.height)), 1.0f);
  });

  // A sparkle on the rim where the light catches it.
  const vec2 glint = kCentre + vec2(-0.62f, -0.62f) * (kRadius - 7.0f);
  paintShape(img, [&](vec2 p) { return sdf::star(p, glint, 4, 16.0f, 3.0f); },
             [](vec2) { return vec4(1.0f, 1.0f, 1.0f, 0.9f); }, Area::around(glint, 18.0f));
  return img;
}

}  // namespace content
