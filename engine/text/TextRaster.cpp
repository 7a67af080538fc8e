// TextRaster: nearest-texel copy of glyph quads with "over" blending.
#include "engine/text/TextRaster.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Copies each quad's coverage texels one to one into the image, blending them in the quad's
// colour. The row and column loops step target and atlas together from their upper-left corners,
// and pixels outside either image are skipped. An empty target or atlas draws nothing.
void drawText(Image& target, const TextLayoutResult& layout, const CoverageImage& atlas) {
  if (target.empty() || atlas.empty()) return;
  for (const GlyphQuad& q : layout.quads) {
    const int w = static_cast<int>(std::lround(q.max.x - q.min.x));
    const int h = static_cast<int>(std::lround(q.max.y - q.min.y));
    const int left = static_cast<int>(std::lround(q.min.x));
    // Flips y up to row down: a quad top at 30 in an image 100 high starts at row 70.
    const int topRow = target.height - static_cast<int>(std::lround(q.max.y));
    // The quad's upper-left corner samples (uvMin.x, uvMax.y).
    const int ax = static_cast<int>(std::lround(q.uvMin.x * atlas.width));
    const int ay = static_cast<int>(std::lround(q.uvMax.y * atlas.height));
    for (int row = 0; row < h; ++row) {
      const int ty = topRow + row, sy = ay + row;
      if (ty < 0 || ty >= target.height || sy < 0 || sy >= atlas.height) continue;
      for (int col = 0; col < w; ++col) {
        const int tx = left + col, sx = ax + col;
        if (tx < 0 || tx >= target.width || sx < 0 || sx >= atlas.width) continue;
        const float a = atlas.at(sx, sy) / 255.0f * q.color.a;
        if (a <= 0.0f) continue;
        const glm::vec4 dst = target.get(tx, ty);
        const float outA = a + dst.a * (1.0f - a);
        glm::vec4 out{0.0f, 0.0f, 0.0f, outA};
        // Straight alpha, so the weighted sum is divided by outA again.
        for (int c = 0; c < 3; ++c) out[c] = (q.color[c] * a + dst[c] * dst.a * (1.0f - a)) / std::max(outA, 1e-6f);
        target.set(tx, ty, out);
      }
    }
  }
}

}  // namespace eng
