// Paint: the small raster toolkit the pictures are drawn with: coverage masks, straight-alpha
// blending, anti-aliased shapes from signed distances, distance fields and blurs.
#pragma once
#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Image.h"

namespace content {

// A float coverage (or height) field, row 0 at the top like eng::Image.
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<float> v;

  Mask() = default;
  Mask(int w, int h) : width(w), height(h), v(static_cast<size_t>(w) * h, 0.0f) {}
  float& at(int x, int y) { return v[static_cast<size_t>(y) * width + x]; }
  // Zero outside the field, so shapes can be sampled past their edges.
  float get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    return v[static_cast<size_t>(y) * width + x];
  }
};

// 0xRRGGBB as a colour with channels 0..1.
glm::vec4 rgb(std::uint32_t hex, float alpha = 1.0f);
glm::vec3 mix3(const glm::vec3& a, const glm::vec3& b, float t);

// Straight-alpha "over": paints colour c (its alpha already times coverage) onto a pixel.
void blendPixel(eng::Image& img, int x, int y, const glm::vec4& c);
void fill(eng::Image& img, const glm::vec4& c);

// Coverage of a pixel whose centre lies `d` pixels from a shape's edge (negative inside).
inline float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Pixel rectangle [x0, x1) x [y0, y1) that a shape is known to lie in.
struct Area {
  int x0 = 0, y0 = 0, x1 = 1 << 30, y1 = 1 << 30;
  static Area around(glm::vec2 centre, float radius) {
    return {static_cast<int>(centre.x - radius) - 2, static_cast<int>(centre.y - radius) - 2,
            static_cast<int>(centre.x + radius) + 3, static_cast<int>(centre.y + radius) + 3};
  }
};

// Paints a shape given as signed distance in pixels (dist(glm::vec2 pixelCentre)), with a
// colour per pixel (colour(glm::vec2 pixelCentre)), anti-aliased over one pixel; only
// pixels inside `area` are visited.
template <class Dist, class Colour>
void paintShape(eng::Image& img, Dist dist, Colour colour, Area area = {}) {
  for (int y = std::max(0, area.y0); y < std::min(img.height, area.y1); ++y)
    for (int x = std::max(0, area.x0); x < std::min(img.width, area.x1); ++x) {
      const glm::vec2 p(x + 0.5f, y + 0.5f);
      const float a = coverage(dist(p));
      if (a <= 0.0f) continue;
      glm::vec4 c = colour(p);
      c.a *= a;
      blendPixel(img, x, y, c);
    }
}

// The coverage mask of a signed-distance shape.
template <class Dist>
Mask maskOf(int w, int h, Dist dist) {
  Mask m(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m.at(x, y) = coverage(dist(glm::vec2(x + 0.5f, y + 0.5f)));
  return m;
}

// Paints a mask with a colour per pixel, the mask value scaling the colour's alpha.
template <class Colour>
void paintMask(eng::Image& img, const Mask& m, int ox, int oy, Colour colour) {
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) {
      const float a = m.v[static_cast<size_t>(y) * m.width + x];
      const int ix = x + ox, iy = y + oy;
      if (a <= 0.0f || ix < 0 || iy < 0 || ix >= img.width || iy >= img.height) continue;
      glm::vec4 c = colour(glm::vec2(x + 0.5f, y + 0.5f));
      c.a *= a;
      blendPixel(img, ix, iy, c);
    }
}

// Distance in pixels from every pixel to the nearest pixel with coverage of at least half
// (0 inside the shape), exact Euclidean.
Mask distanceToShape(const Mask& m);
// The shape grown by `radius` pixels, anti-aliased.
Mask grow(const Mask& m, float radius);
// Approximately Gaussian blur (three box passes) with the given radius in pixels.
void blur(Mask& m, float radius);
Mask offset(const Mask& m, int dx, int dy);

}  // namespace content
