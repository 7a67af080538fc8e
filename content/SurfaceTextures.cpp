// SurfaceTextures: wood grain, laminates, rubber, brushed metal and soft shadows.
#include "content/SurfaceTextures.h"

#include <cmath>
#include <vector>

#include "content/Lettering.h"
#include "content/Noise.h"
#include "content/Paint.h"
#include "content/PropMeshes.h"
#include "content/Sdf.h"

namespace content {
namespace {

using glm::ivec2;
using glm::vec2;
using glm::vec3;
using glm::vec4;

struct WoodLook {
  vec3 light, dark;      // the two ends of the grain colour
  float grainFreq;       // grain lines per board
  float shine;           // strength of the oil streaks
  int boards;            // across the tile
  std::uint32_t seed;
};

float smooth01(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

eng::Image wood(const WoodLook& look) {
  const int boardPx = 32, boards = look.boards, w = boards * boardPx, h = 1024;
  eng::Image img(w, h);
  std::vector<float> wander(static_cast<size_t>(boards) * h), tone(static_cast<size_t>(boards) * h);
  // Per board, how its grain drifts sideways and its tone changes along the length; the
  // periods match the image height so the texture tiles.
  std::vector<vec3> shade(static_cast<size_t>(boards));
  for (int b = 0; b < boards; ++b) {
    // Each board's own shade and warmth, so a repeat of the tile across a lane is not seen.
    const float k = 0.93f + 0.11f * hash01(b, look.seed + 11U), warm = 0.04f * hash01(b, look.seed + 17U);
    shade[size_t(b)] = vec3(k, k * (0.99f - 0.5f * warm), k * (0.97f - warm));
    for (int y = 0; y < h; ++y) {
      const std::uint32_t bs = look.seed + static_cast<std::uint32_t>(b) * 977U;
      wander[size_t(b) * h + y] = fbm2(vec2(0.0f, y / 128.0f), ivec2(1, h / 128), 3, bs);
      tone[size_t(b) * h + y] = fbm2(vec2(0.0f, y / 256.0f), ivec2(1, h / 256), 2, bs + 5U);
    }
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int board = x / boardPx, px = x % boardPx;
      const float local = float(px) / boardPx;
      const size_t k = size_t(board) * h + y;
      // Long grain lines: a few sharp dark lines per board drifting slowly.
      const float phase = (local * look.grainFreq + wander[k] * 2.5f + board * 0.37f) * 6.2831853f;
      const float grain = std::pow(0.5f + 0.5f * std::sin(phase), 8.0f);
      const float fine = std::pow(0.5f + 0.5f * std::sin(phase * 3.7f + 1.3f), 4.0f);
      const float fibre = noise2(vec2(float(x), y / 32.0f), ivec2(w, h / 32), look.seed + 3U);
      float t = 0.2f + 0.45f * grain + 0.12f * fine + 0.12f * fibre + 0.35f * (tone[k] - 0.5f);
      t += 0.2f * (hash01(board, look.seed) - 0.5f);
      vec3 c = mix3(look.light, look.dark, t);
      // Oil sheen in long soft streaks down the lane.
      const float streak = noise2(vec2(x / 16.0f, y / 256.0f), ivec2(w / 16, h / 256), look.seed + 9U);
      c += vec3(look.shine * smooth01(0.55f, 0.85f, streak));
      c *= shade[size_t(board)];
      // A thin dark seam and a faint bevel highlight where boards meet.
      if (px == 0) c *= 0.66f;
      else if (px == 1) c *= 1.04f;
      img.set(x, y, vec4(c, 1.0f));
    }
  return img;
}

// Fills an image from a function of (x, y) giving an opaque colour.
template <class F>
eng::Image generate(int w, int h, F colour) {
  eng::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.set(x, y, vec4(colour(x, y), 1.0f));
  return img;
}

}  // namespace

eng::Image laneWoodTexture() {
  return wood({vec3(0.97f, 0.86f, 0.68f), vec3(0.78f, 0.58f, 0.38f), 2.5f, 0.08f, kLaneWoodBoards, 101U});
}

eng::Image deckWoodTexture() {
  return wood({vec3(1.0f, 0.93f, 0.79f), vec3(0.86f, 0.70f, 0.50f), 4.0f, 0.05f, kDeckWoodBoards, 202U});
}

eng::Image pitTexture() {
  return generate(256, 256, [](int x, int y) {
    const float n = fbm2(vec2(x / 8.0f, y / 8.0f), ivec2(32), 3, 303U);
    const float speck = hash01(x, y, 0, 304U) > 0.97f ? 0.15f : 0.0f;
    return vec3(0.72f + 0.2f * n + speck);
  });
}

eng::Image kickbackTexture() {
  return generate(256, 256, [](int x, int y) {
    const float brushed = noise2(vec2(x / 2.0f, y / 64.0f), ivec2(128, 4), 401U);
    // Shaded top to bottom and back again, so the panel tiles upward too.
    const float shade = 0.5f - 0.5f * std::cos(6.2831853f * y / 256.0f);
    vec3 c = mix3(vec3(0.16f, 0.2f, 0.42f), vec3(0.09f, 0.1f, 0.24f), shade);
    c += vec3(0.05f * brushed);
    const float line = std::exp(-std::pow((y - 40.0f) / 2.5f, 2.0f));
    c = mix3(c, vec3(0.3f, 0.85f, 1.0f), line);
    return c;
  });
}

eng::Image wallTexture() {
  // Acoustic slats: rounded vertical battens with dark gaps between them, no joints across.
  return generate(256, 256, [](int x, int y) {
    const float n = fbm2(vec2(x / 32.0f, y / 32.0f), ivec2(8), 3, 501U);
    const float across = (x % 16 + 0.5f) / 16.0f;
    const float round = std::sin(across * 3.14159265f);
    float k = (0.62f + 0.34f * std::sqrt(round)) * (0.93f + 0.07f * n);
    if (x % 16 < 2) k *= 0.45f;
    return vec3(k);
  });
}

eng::Image gutterTexture() {
  return generate(256, 256, [](int x, int y) {
    const float brushed = noise2(vec2(x / 1.0f, y / 64.0f), ivec2(256, 4), 601U);
    const float wide = fbm2(vec2(x / 32.0f, y / 64.0f), ivec2(8, 4), 2, 602U);
    return vec3(0.42f + 0.12f * brushed + 0.12f * wide) * vec3(0.95f, 0.97f, 1.0f);
  });
}

eng::Image maskingTexture() {
  const int w = 1024, h = 256, band = 16;
  eng::Image img = generate(w, h, [&](int x, int y) {
    if (y >= h - band) return vec3(0.1f, 0.11f, 0.18f);
    const float t = float(x) / w;
    vec3 c = t < 0.5f ? mix3(vec3(0.29f, 0.1f, 0.62f), vec3(0.86f, 0.16f, 0.55f), t * 2.0f)
                      : mix3(vec3(0.86f, 0.16f, 0.55f), vec3(1.0f, 0.56f, 0.16f), t * 2.0f - 1.0f);
    // Diagonal light beams.
    const float beam = std::sin((x + y * 0.8f) * 0.035f);
    c += vec3(0.08f * smooth01(0.6f, 1.0f, beam));
    c *= 1.0f - 0.25f * (float(y) / (h - band));
    if (hash01(x, y, 0, 701U) > 0.9985f) c = vec3(1.0f);
    return c;
  });
  Mask word = renderText("ZIRKALO", 130.0f, 0.12f, 24);
  LetterStyle style;
  style.fillTop = rgb(0xffffff);
  style.fillBottom = rgb(0xffe2f4);
  style.outline = rgb(0x3a0f57);
  style.outlineWidth = 5.0f;
  style.glow = rgb(0xffffff, 0.45f);
  style.glowRadius = 18.0f;
  style.shine = 0.0f;
  // The word sits right of the panel on the bowler's left where the standing-pin lamps are.
  const int lampPanel = int(kMaskingLampPanel * w);
  paintLettering(img, word, lampPanel + (w - lampPanel - word.width) / 2, (h - band - word.height) / 2, style);
  return img;
}

eng::Image whiteTexture() {
  eng::Image img(4, 4);
  fill(img, vec4(1.0f));
  return img;
}

eng::Image shadowBlobTexture() {
  eng::Image img(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const float r = glm::length(vec2(x + 0.5f, y + 0.5f) - vec2(64.0f)) / 64.0f;
      // Darkest under the ball, fading out past its radius (0.6 of the blob's).
      const float a = 0.9f * std::pow(1.0f - smooth01(0.25f, 1.0f, r), 1.2f);
      img.set(x, y, vec4(0.0f, 0.0f, 0.0f, a));
    }
  return img;
}

eng::Image shadowStreakTexture() {
  const int w = 64, h = 256;
  eng::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float across = std::abs(x + 0.5f - w * 0.5f) / (w * 0.5f);
      const float along = (y + 0.5f) / h;
      const float ends = smooth01(0.0f, 0.18f, along) * smooth01(1.0f, 0.82f, along);
      const float a = 0.6f * (1.0f - smooth01(0.2f, 1.0f, across)) * ends;
      img.set(x, y, vec4(0.0f, 0.0f, 0.0f, a));
    }
  return img;
}

eng::Image pinShadowTexture(const AlleyLayout& a) {
  const int w = 128, h = 32;
  eng::Image img(w, h);
  const float height = pinShape(a).height;
  const float soft = 0.12f;  // the penumbra, in world units either side of the outline
  for (int x = 0; x < w; ++x) {
    const float along = (x + 0.5f) / w;
    const float r = pinRadiusAt(a, along * height);
    // The head's shadow thins out: light reaches round it as it does round the pin's top.
    const float ends = smooth01(0.0f, 0.06f, along) * smooth01(1.0f, 0.9f, along);
    for (int y = 0; y < h; ++y) {
      const float across = std::abs((y + 0.5f) / h - 0.5f) * kPinShadowWidth;
      const float a = 0.85f * (1.0f - smooth01(r - soft, r + soft, across)) * ends;
      img.set(x, y, vec4(1.0f, 1.0f, 1.0f, a));
    }
  }
  return img;
}

}  // namespace content
