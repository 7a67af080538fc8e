// UiTextures: rounded shapes, soft shadows and glows.
#include "content/UiTextures.h"

#include <cmath>

#include "content/Paint.h"
#include "content/Sdf.h"

namespace content {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// Left unnormalised so the peak is 1 at d = 0 and about 0.61 at d = sigma, which lets the sprites
// use it directly as alpha. The sign of d drops out; sigma must not be zero.
float gauss(float d, float sigma) { return std::exp(-d * d / (2.0f * sigma * sigma)); }

}  // namespace

eng::Image roundedRectTexture() {
  eng::Image img(96, 96);
  // The corner radius is the slice border itself, so changing kRoundedSlice reshapes the corner
  // too; at 32 it leaves a 32 pixel middle to stretch.
  paintShape(img, [](vec2 p) { return sdf::roundBox(p, {48, 48}, {47.5f, 47.5f}, kRoundedSlice); },
             [](vec2) { return vec4(1.0f); });
  return img;
}

eng::Image panelShadowTexture() {
  const int s = 192;
  // The 40 pixel inset gives the blur room to fade inside the image. Corners end at 40 + 32 = 72,
  // short of the 80 pixel slice border.
  Mask m = maskOf(s, s, [&](vec2 p) { return sdf::roundBox(p, vec2(s * 0.5f), vec2(s * 0.5f - 40.0f), 32.0f); });
  blur(m, 22.0f);
  eng::Image img(s, s);
  paintMask(img, m, 0, 0, [](vec2) { return vec4(0.0f, 0.0f, 0.0f, 0.5f); });
  return img;
}

eng::Image roundButtonTexture() {
  eng::Image img(128, 128);
  const vec2 c(64.0f, 64.0f);
  paintShape(img, [&](vec2 p) { return sdf::circle(p, c, 62.0f); },
             [](vec2 p) { return vec4(vec3(0.78f - 0.1f * p.y / 128.0f), 1.0f); });
  // Painted second and 5 pixels smaller, so the darker disc beneath stays visible as a rim.
  paintShape(img, [&](vec2 p) { return sdf::circle(p, c, 57.0f); },
             [](vec2 p) { return vec4(vec3(1.0f - 0.16f * p.y / 128.0f), 1.0f); });
  // The dome's gloss: a soft light ellipse over the upper half.
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      // Scaled so the ellipse's edge lies at length 1; it fits wholly inside the 57 pixel face.
      const vec2 q = (vec2(x + 0.5f, y + 0.5f) - vec2(64.0f, 40.0f)) / vec2(44.0f, 26.0f);
      const float d = glm::length(q);
      if (d < 1.0f) blendPixel(img, x, y, vec4(1.0f, 1.0f, 1.0f, 0.45f * (1.0f - d * d)));
    }
  return img;
}

eng::Image switchTexture(bool on) {
  // A pill track with its knob at the end the switch is set to: orange and right when on,
  // dark and left when off, the knob a little domed.
  const int w = 144, h = 80;
  eng::Image img(w, h);
  const vec4 track = on ? rgb(0xff8a1e) : rgb(0x4a5a90);
  paintShape(img, [&](vec2 p) { return sdf::roundBox(p, {w * 0.5f, h * 0.5f}, {w * 0.5f - 1, h * 0.5f - 1}, h * 0.5f - 1); },
             [&](vec2) { return track; });
  // Centred on the track's rounded end, x = 104 when on and 40 when off, so the gap around the
  // knob is an even 6 pixels.
  const vec2 knob(on ? w - h * 0.5f : h * 0.5f, h * 0.5f);
  paintShape(img, [&](vec2 p) { return sdf::circle(p, knob, h * 0.5f - 7.0f); },
             [&](vec2 p) { return vec4(vec3((on ? 1.0f : 0.78f) - 0.12f * (p.y - knob.y + h * 0.5f) / h), 1.0f); });
  return img;
}

eng::Image gradientBarTexture() {
  const int w = 256, h = 40;
  eng::Image img(w, h);
  const vec3 a = vec3(rgb(0x2fe0ff)), b = vec3(rgb(0x3a6bff)), c = vec3(rgb(0xc43aff));
  paintShape(img, [&](vec2 p) { return sdf::roundBox(p, {w * 0.5f, h * 0.5f}, {w * 0.5f - 1, h * 0.5f - 1}, h * 0.5f - 1); },
             [&](vec2 p) {
               const float t = p.x / w;
               // Both halves give b at t = 0.5, so the colours join without a step.
               vec3 col = t < 0.5f ? mix3(a, b, t * 2.0f) : mix3(b, c, t * 2.0f - 1.0f);
               const float v = p.y / h;
               // The gloss fades from 35% white to nothing at v = 0.45, where the darkening starts
               // from zero, so no seam shows.
               col = v < 0.45f ? mix3(col, vec3(1.0f), 0.35f * (1.0f - v / 0.45f)) : col * (1.0f - 0.25f * (v - 0.45f));
               return vec4(col, 1.0f);
             });
  return img;
}

eng::Image particleDotTexture() {
  eng::Image img(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float r = glm::length(vec2(x + 0.5f, y + 0.5f) - vec2(32.0f));
      // Subtracting 0.02 brings the tail to exactly zero near r = 25.5, inside the sprite's edge;
      // the 1.1 keeps a solid core about 3.5 pixels in radius.
      const float a = std::clamp(gauss(r, 9.0f) * 1.1f - 0.02f, 0.0f, 1.0f) * (r < 31.5f ? 1.0f : 0.0f);
      img.set(x, y, vec4(1.0f, 1.0f, 1.0f, a));
    }
  return img;
}

eng::Image particleSparkTexture() {
  eng::Image img(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const vec2 q = vec2(x + 0.5f, y + 0.5f) - vec2(32.0f);
      const float r = glm::length(q);
      // Each product is thin on one axis and long on the other, giving one vertical and one
      // horizontal arm.
      const float rays = gauss(q.x, 1.8f) * gauss(q.y, 11.0f) + gauss(q.y, 1.8f) * gauss(q.x, 11.0f);
      float a = std::min(1.0f, rays + gauss(r, 4.5f) + 0.35f * gauss(r, 10.0f));
      // The arms still hold about 0.02 alpha here; cutting them leaves the border pixels fully
      // clear.
      if (r > 31.5f) a = 0.0f;
      img.set(x, y, vec4(1.0f, 1.0f, 1.0f, a));
    }
  return img;
}

}  // namespace content
