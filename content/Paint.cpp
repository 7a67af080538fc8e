// Paint: blending, the exact distance transform and the box blurs behind glows and shadows.
#include "content/Paint.h"

#include <cmath>
#include <limits>

namespace content {

glm::vec4 rgb(std::uint32_t hex, float alpha) {
  return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f,
          alpha};
}

glm::vec3 mix3(const glm::vec3& a, const glm::vec3& b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

void blendPixel(eng::Image& img, int x, int y, const glm::vec4& c) {
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
  const float sa = std::clamp(c.a, 0.0f, 1.0f);
  if (sa <= 0.0f) return;
  const glm::vec4 d = img.get(x, y);
  const float outA = sa + d.a * (1.0f - sa);
  glm::vec3 rgbOut(0.0f);
  // Stored colours are not premultiplied, hence the division by the resulting alpha. Half-opaque
  // white over half-opaque black gives alpha 0.75 and grey 0.5 / 0.75 = 0.67.
  if (outA > 0.0f) rgbOut = (glm::vec3(c) * sa + glm::vec3(d) * d.a * (1.0f - sa)) / outA;
  img.set(x, y, glm::vec4(rgbOut, outA));
}

void fill(eng::Image& img, const glm::vec4& c) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) img.set(x, y, c);
}

namespace {

// One dimension of the Felzenszwalb-Huttenlocher squared distance transform.
void edt1d(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
  // Each sample is a parabola of height f[p] rooted at p, and d is their lower envelope. v lists
  // the roots on the envelope and z the borders between them, so z needs n + 1 entries.
  const float inf = std::numeric_limits<float>::infinity();
  // Where the parabolas of q and p meet: with equal heights at 0 and 4 that is 16 / 8 = 2, the
  // midpoint.
  auto cross = [&](int q, int p) {
    return ((f[q] + float(q) * q) - (f[p] + float(p) * p)) / (2.0f * (q - p));
  };
  int k = 0;
  v[0] = 0;
  z[0] = -inf;
  z[1] = inf;
  for (int q = 1; q < n; ++q) {
    float s = cross(q, v[k]);
    // A new parabola that wins from before the last one's start hides it completely. z[0] is minus
    // infinity, so finite input never pops the first entry.
    while (s <= z[k]) {
      --k;
      s = cross(q, v[k]);
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = inf;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    const int p = v[k];
    d[q] = float(q - p) * (q - p) + f[p];
  }
}

void boxPass(std::vector<float>& data, int w, int h, int r, bool horizontal) {
  // A running sum makes the cost independent of r.
  if (r <= 0) return;
  const int len = horizontal ? w : h, lines = horizontal ? h : w;
  std::vector<float> line(len), out(len);
  for (int l = 0; l < lines; ++l) {
    for (int i = 0; i < len; ++i)
      line[i] = horizontal ? data[static_cast<size_t>(l) * w + i]
                           : data[static_cast<size_t>(i) * w + l];
    float sum = 0.0f;
    for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < len) ? line[i] : 0.0f;
    for (int i = 0; i < len; ++i) {
      // The divisor stays at full width near the ends, so outside counts as zero and edges darken:
      // 3, 3, 3 with r = 1 becomes 2, 3, 2.
      out[i] = sum / (2 * r + 1);
      const int add = i + r + 1, sub = i - r;
      if (add < len) sum += line[add];
      if (sub >= 0) sum -= line[sub];
    }
    for (int i = 0; i < len; ++i)
      (horizontal ? data[static_cast<size_t>(l) * w + i] : data[static_cast<size_t>(i) * w + l]) =
          out[i];
  }
}

}  // namespace

Mask distanceToShape(const Mask& m) {
  const int w = m.width, h = m.height;
  Mask out(w, h);
  if (w == 0 || h == 0) return out;
  // Large but finite, because subtracting two infinities in edt1d would give NaN. A mask without
  // any shape ends up with distances near 1e10.
  const float big = 1e20f;
  std::vector<float> grid(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < grid.size(); ++i) grid[i] = m.v[i] >= 0.5f ? 0.0f : big;
  const int n = std::max(w, h);
  std::vector<float> f(n), d(n), z(n + 1);
  std::vector<int> v(n);
  // Columns first, then rows over the squared results: a shape pixel 4 down and 3 across gives 16,
  // then 9 + 16 = 25, and the root is 5.
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[y] = grid[static_cast<size_t>(y) * w + x];
    edt1d(f.data(), d.data(), h, v, z);
    for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = d[y];
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) f[x] = grid[static_cast<size_t>(y) * w + x];
    edt1d(f.data(), d.data(), w, v, z);
    for (int x = 0; x < w; ++x) out.at(x, y) = std::sqrt(d[x]);
  }
  return out;
}

Mask grow(const Mask& m, float radius) {
  Mask dist = distanceToShape(m);
  // The maximum keeps the original soft coverage. With radius 2, a pixel at distance 2 gets 0.5
  // and one at distance 3 gets nothing.
  for (size_t i = 0; i < dist.v.size(); ++i)
    dist.v[i] = std::max(m.v[i], std::clamp(radius + 0.5f - dist.v[i], 0.0f, 1.0f));
  return dist;
}

void blur(Mask& m, float radius) {
  // Radius 5 gives r = 3, a box 7 pixels wide. Radii below about 0.86 round to 0 and leave the
  // mask unchanged.
  const int r = std::max(0, static_cast<int>(std::lround(radius / 1.73f)));
  for (int pass = 0; pass < 3; ++pass) {
    boxPass(m.v, m.width, m.height, r, true);
    boxPass(m.v, m.width, m.height, r, false);
  }
}

// Positive dx and dy move the content right and down. What leaves the field is lost, and the
// uncovered strip reads as zero through get().
Mask offset(const Mask& m, int dx, int dy) {
  Mask out(m.width, m.height);
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) out.at(x, y) = m.get(x - dx, y - dy);
  return out;
}

}  // namespace content
