// UiBatcher: draw-list vertices to 8-bit colours, batches to texture handles and scissors.
#include "engine/graphics/UiBatcher.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Clamping first keeps the narrowing cast in range: 1.2 gives 255 and -0.1 gives 0. Halves round
// up, so 0.5 becomes 127.5 and then 128.
std::uint8_t channel(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Handle 0 serves for plain white and for a texture with no name, atlas or id to look up.
TextureId UiBatcher::resolve(const UiTexture& t) {
  switch (t.kind) {
    case UiTexture::Kind::White:
      return 0;
    case UiTexture::Kind::Sprite:
      return t.name.empty() ? 0 : cache_.sprite(t.name);
    case UiTexture::Kind::Glyphs:
      return t.atlas ? cache_.glyphs(*t.atlas) : 0;
    case UiTexture::Kind::Raw:
      // A ready handle wins over the name, which is used only when the id is 0.
      if (t.rawId != 0) return static_cast<TextureId>(t.rawId);
      return t.name.empty() ? 0 : cache_.sprite(t.name);
  }
  return 0;
}

void UiBatcher::convert(const UIDrawList& list) {
  // Every vertex is kept at its index, even those of batches dropped below, because batches find
  // their quads by position in this array.
  vertices_.resize(list.vertices.size());
  for (std::size_t i = 0; i < list.vertices.size(); ++i) {
    const UIDrawVertex& s = list.vertices[i];
    UIVertex& d = vertices_[i];
    d.position = s.position;
    d.uv = s.uv;
    for (int c = 0; c < 4; ++c) d.color[c] = channel(s.color[c]);
  }
  batches_.clear();
  for (const UIDrawBatch& b : list.batches) {
    UIBatch out;
    out.texture = resolve(b.texture);
    out.firstQuad = b.firstQuad();
    out.quadCount = b.quadCount();
    out.alpha = b.additive ? UIAlpha::Additive : UIAlpha::Straight;
    if (b.clipped) {
      // Whole pixels that cover the clip rectangle; an empty clip hides the batch.
      const int x0 = static_cast<int>(std::floor(b.clip.x)), y0 = static_cast<int>(std::floor(b.clip.y));
      // A clip from 10.4 to 30.4 becomes pixels 10 to 31, a scissor 21 wide.
      const int x1 = static_cast<int>(std::ceil(b.clip.xMax())), y1 = static_cast<int>(std::ceil(b.clip.yMax()));
      if (x1 <= x0 || y1 <= y0) continue;
      out.scissor = {x0, y0, x1 - x0, y1 - y0};
    }
    batches_.push_back(out);
  }
}

}  // namespace eng
