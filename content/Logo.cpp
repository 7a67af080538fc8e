// Logo: lays out the letters, the pin and the ball on one baseline and paints them; the
// desktop icon sets the same pin and ball on a tile.
#include "content/Logo.h"

#include <cmath>

#include "content/Lettering.h"
#include "content/PropMeshes.h"
#include "content/Sdf.h"

namespace content {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// Composes a wordmark and a square icon out of text, a pin and a ball. The pin's outline comes
// from the alley layout's profile, so it follows the shape defined there. logoTexture measures the
// rendered letters, works out positions from left to right, and merges all the shapes into one
// mask so that a single outline, glow and shadow surround them. The pin and ball are then painted
// over it in their own colours, which is why that step must follow the lettering.
constexpr int kW = 1024, kH = 512;
// Blank border requested from renderText. The layout takes it off again in each width, height and
// stamp offset, so these must all use the same value.
constexpr int kPad = 40;

// Copies a mask into a larger one at an offset, keeping the larger coverage.
void stamp(Mask& into, const Mask& m, int ox, int oy) {
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) {
      const int ix = ox + x, iy = oy + y;
      if (ix < 0 || iy < 0 || ix >= into.width || iy >= into.height) continue;
      // Keeping the larger value lets the empty border of one mask lie over the ink of another
      // without wiping it.
      into.at(ix, iy) = std::max(into.at(ix, iy), m.v[size_t(y) * m.width + x]);
    }
}

}  // namespace

float pinDistance(const AlleyLayout& a, vec2 base, float scale, vec2 p) {
  const float height = pinHeight(a);
  const float py = (base.y - p.y) / scale;
  // Above the tip and below the base the result starts at 4 pixels, clearly outside, so the base
  // ends in a flat cut and the profile is not asked for heights beyond the pin.
  if (py < 0.0f || py > height) return 4.0f + std::abs(py < 0.0f ? py : py - height) * scale;
  // Measured sideways, not square to the outline. With a scale of 100 and a radius of 0.2, a point
  // 25 pixels from the axis gives 5.
  return std::abs(p.x - base.x) - pinRadiusAt(a, py) * scale;
}

void paintPin(eng::Image& img, const AlleyLayout& a, vec2 base, float scale) {
  const PinShape pin = pinShape(a);
  const float half = pin.maxRadius * scale;
  // White with the red neck stripes and a little roundness from the side light.
  paintShape(img, [&](vec2 p) { return pinDistance(a, base, scale, p); }, [&](vec2 p) {
    const float py = (base.y - p.y) / scale;
    bool stripe = false;
    for (const vec2& s : a.pinNeckStripes) stripe |= py > s.x && py < s.y;
    // Held to at least one pixel so the division below stays valid where the profile narrows to
    // nothing.
    const float r = std::max(pinRadiusAt(a, py) * scale, 1.0f);
    const float side = std::clamp((p.x - base.x) / r, -1.0f, 1.0f);
    // Brightest at side = -0.35, left of the axis, where the cosine is 1 and the shade 1.0. It
    // falls to about 0.91 at the left edge and 0.71 at the right.
    const float shade = 0.78f + 0.22f * std::cos((side + 0.35f) * 1.4f);
    return vec4((stripe ? vec3(rgb(0xe0182a)) : vec3(1.0f)) * shade, 1.0f);
  }, Area{static_cast<int>(base.x - half) - 2, static_cast<int>(base.y - pin.height * scale) - 2,
          static_cast<int>(base.x + half) + 3, static_cast<int>(base.y) + 3});
}

void paintBall(eng::Image& img, vec2 ball, float ballR) {
  // Deep glossy blue with its grip and a highlight.
  paintShape(img, [&](vec2 p) { return sdf::circle(p, ball, ballR); }, [&](vec2 p) {
    const vec2 q = (p - ball) / ballR;
    // Full light sits at the upper left and fades by 0.8 per ball radius; the far edge, about 1.53
    // radii away, is clamped to 0.
    const float lit = std::clamp(1.0f - glm::length(q - vec2(-0.35f, -0.4f)) * 0.8f, 0.0f, 1.0f);
    return vec4(mix3(vec3(rgb(0x16206e)), vec3(rgb(0x3f8cff)), lit), 1.0f);
  }, Area::around(ball, ballR));
  // A named hole, not a structured binding: clang 14, which builds the fuzz targets, cannot
  // capture a binding in a lambda.
  for (const auto& hole : {std::pair{vec2(-0.28f, -0.22f), 0.12f}, std::pair{vec2(0.05f, -0.34f), 0.12f},
                           std::pair{vec2(0.02f, 0.12f), 0.14f}})
    paintShape(img, [&](vec2 p) { return sdf::circle(p, ball + hole.first * ballR, hole.second * ballR); },
               [](vec2) { return vec4(vec3(rgb(0x070a1f)), 1.0f); }, Area::around(ball, ballR));
  // The highlight stays on the ball, reaching about 0.67 + 0.16 = 0.83 of the radius from its
  // centre.
  paintShape(img, [&](vec2 p) { return sdf::circle(p, ball + vec2(-0.45f, -0.5f) * ballR, ballR * 0.16f); },
             [](vec2) { return vec4(1.0f, 1.0f, 1.0f, 0.75f); }, Area::around(ball, ballR));
}

eng::Image appIcon(const AlleyLayout& a, int size) {
  eng::Image img(size, size);
  const float s = static_cast<float>(size);
  const vec2 centre(s * 0.5f);
  // A rounded tile in the wordmark's deep purple, lighter toward the top.
  paintShape(img, [&](vec2 p) { return sdf::roundBox(p, centre, vec2(s * 0.47f), s * 0.2f); }, [&](vec2 p) {
    return vec4(mix3(vec3(rgb(0x5a2a7d)), vec3(rgb(0x2a0b3d)), p.y / s), 1.0f);
  });
  const float baseline = s * 0.84f;
  // Scales the pin to 0.66 of the tile, from 0.18 to 0.84 of its height. The lower limit guards
  // against a layout with no pin height.
  paintPin(img, a, vec2(s * 0.38f, baseline), s * 0.66f / std::max(pinShape(a).height, 0.01f));
  // The centre is one radius above the baseline, so the ball rests level with the pin. Painted
  // second, it stands in front where the two meet.
  paintBall(img, vec2(s * 0.62f, baseline - s * 0.2f), s * 0.2f);
  return img;
}

eng::Image logoTexture(const AlleyLayout& a) {
  const float size = 184.0f, slant = 0.1f;
  const Mask z = renderText("Z", size, slant, kPad);
  const Mask rest = renderText("RKAL", size, slant, kPad);
  // The height of Z's ink is the unit for everything else, so the pin, ball and gaps follow
  // whatever font was found.
  const float capHeight = float(z.height - 2 * kPad);
  const PinShape pin = pinShape(a);
  const float pinScale = capHeight * 1.18f / std::max(pin.height, 0.01f);
  const float pinHalf = pin.maxRadius * pinScale;
  const float ballR = capHeight * 0.5f;
  const float gap = capHeight * 0.1f;

  // Z, pin, RKAL and ball with three gaps between them; it must list the same pieces as the
  // positions below or the word sits off centre.
  const float inkWidth = (z.width - 2 * kPad) + gap + 2 * pinHalf + gap + (rest.width - 2 * kPad) +
                         gap + 2 * ballR;
  const float left = (kW - inkWidth) * 0.5f;
  // Centres the capitals, then lifts them 30 pixels to make room for the tagline. A cap height of
  // 130 gives 256 + 65 - 30 = 291.
  const float baseline = kH * 0.5f + capHeight * 0.5f - 30.0f;
  const float pinX = left + (z.width - 2 * kPad) + gap + pinHalf;
  const float restX = pinX + pinHalf + gap;
  const vec2 ball(restX + (rest.width - 2 * kPad) + gap + ballR, baseline - ballR);

  auto pinDist = [&](vec2 p) { return pinDistance(a, vec2(pinX, baseline), pinScale, p); };
  auto ballDist = [&](vec2 p) { return sdf::circle(p, ball, ballR); };

  Mask ink(kW, kH);
  stamp(ink, z, static_cast<int>(left) - kPad, static_cast<int>(baseline - capHeight) - kPad);
  stamp(ink, rest, static_cast<int>(restX) - kPad, static_cast<int>(baseline - capHeight) - kPad);
  // The smaller of two distances is the union of the shapes, so the pin and ball get the same
  // outline as the letters.
  stamp(ink, maskOf(kW, kH, [&](vec2 p) { return std::min(pinDist(p), ballDist(p)); }), 0, 0);

  eng::Image img(kW, kH);
  LetterStyle style;
  style.fillTop = rgb(0xfff1a0);
  style.fillBottom = rgb(0xff4a2a);
  style.outline = rgb(0x2a0b3d);
  style.outlineWidth = 12.0f;
  style.glow = rgb(0xff7ad9, 0.7f);
  style.glowRadius = 30.0f;
  style.shadowDrop = 10.0f;
  style.shine = 0.5f;
  paintLettering(img, ink, 0, 0, style);

  paintPin(img, a, vec2(pinX, baseline), pinScale);
  paintBall(img, ball, ballR);

  // A small tagline under the wordmark.
  const Mask tag = renderText("BOWLING", 64.0f, slant, 16);
  LetterStyle tagStyle;
  tagStyle.fillTop = rgb(0xffffff);
  tagStyle.fillBottom = rgb(0xd8e8ff);
  tagStyle.outline = rgb(0x2a0b3d);
  tagStyle.outlineWidth = 6.0f;
  // The mask carries 16 pixels of padding, so the tagline's ink begins 50 below the baseline.
  paintLettering(img, tag, (kW - tag.width) / 2, static_cast<int>(baseline) + 34, tagStyle);
  return img;
}

}  // namespace content
