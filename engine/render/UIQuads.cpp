// UIQuads: quad and 9-slice emission with automatic batching.
#include "engine/render/UIQuads.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Turns rectangles into four vertices each, growing the last batch while the current texture,
// alpha mode and scissor still match it. nineSlice cuts its rectangle into at most nine pieces and
// sends each through quad, so they batch the same way. The current settings apply to later quads
// until changed or cleared.
std::uint8_t toByte(float v) {
  // Clamping first keeps out-of-range colours from wrapping in the byte; 0.5 becomes 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

UIVertex uiVertex(glm::vec2 pos, glm::vec2 uv, const glm::vec4& c) {
  UIVertex v;
  v.position = pos;
  v.uv = uv;
  for (int i = 0; i < 4; ++i) v.color[i] = toByte(c[i]);
  return v;
}

}  // namespace

void UIQuadList::clear() {
  vertices_.clear();
  batches_.clear();
  texture_ = 0;
  alpha_ = UIAlpha::Straight;
  scissor_ = {};
}

void UIQuadList::quad(const UIRect& r, const UVRect& uv, const CornerColors& colors) {
  const auto quadIndex = static_cast<std::uint32_t>(vertices_.size() / 4);
  // The empty test must come first, since back() needs an element.
  if (batches_.empty() || batches_.back().texture != texture_ || batches_.back().alpha != alpha_ ||
      !(batches_.back().scissor == scissor_)) {
    batches_.push_back({texture_, quadIndex, 0, alpha_, scissor_});
  }
  ++batches_.back().quadCount;
  // Screen y grows up, image v grows down: the top edge takes the top-left v.
  vertices_.push_back(uiVertex(r.min, {uv.topLeft.x, uv.bottomRight.y}, colors.c[0]));
  vertices_.push_back(uiVertex({r.max.x, r.min.y}, uv.bottomRight, colors.c[1]));
  vertices_.push_back(uiVertex(r.max, {uv.bottomRight.x, uv.topLeft.y}, colors.c[2]));
  vertices_.push_back(uiVertex({r.min.x, r.max.y}, uv.topLeft, colors.c[3]));
}

void UIQuadList::nineSlice(const UIRect& r, glm::vec2 texSize, float border,
                           const glm::vec4& color) {
  const float w = r.max.x - r.min.x, h = r.max.y - r.min.y;
  // Half the shorter side is the limit, so opposite corners cannot overlap: border 12 on a 40 x 16
  // rectangle gives b = 8. The texture coordinates below keep the full border, which shrinks the
  // corner art.
  const float b = std::max(0.0f, std::min({border, w * 0.5f, h * 0.5f}));
  const float xs[4] = {r.min.x, r.min.x + b, r.max.x - b, r.max.x};
  const float ys[4] = {r.min.y, r.min.y + b, r.max.y - b, r.max.y};
  const float bu = texSize.x > 0.0f ? border / texSize.x : 0.0f;
  const float bv = texSize.y > 0.0f ? border / texSize.y : 0.0f;
  const float us[4] = {0.0f, bu, 1.0f - bu, 1.0f};
  const float vs[4] = {1.0f, 1.0f - bv, bv, 0.0f};  // bottom to top in image rows
  const auto colors = CornerColors::solid(color);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Drops pieces without area: border 0 leaves only the centre.
      if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
      quad({{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}}, {{us[i], vs[j + 1]}, {us[i + 1], vs[j]}},
           colors);
    }
  }
}

}  // namespace eng
