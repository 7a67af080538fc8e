// GlyphAtlas: shelf packing of glyph bitmaps into one coverage page.
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace eng {
namespace {
// Empty texels between glyphs so filtering never pulls in a neighbour's edge.
constexpr int kPadding = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(int maxSize, int startSize) : maxSize_(std::max(maxSize, 16)) {
  const int start = startSize > 0 ? std::clamp(startSize, 16, maxSize_) : maxSize_;
  image_ = CoverageImage(start, start);
  clear();
}

void GlyphAtlas::startOver() {
  if (image_.width < maxSize_) {
    const int size = std::min(image_.width * 2, maxSize_);
    image_ = CoverageImage(size, size);
  }
  clear();
}

void GlyphAtlas::clear() {
  std::fill(image_.texels.begin(), image_.texels.end(), std::uint8_t{0});
  shelves_.clear();
  nextShelfY_ = kPadding;
  ++version_;
  ++generation_;
}

bool GlyphAtlas::couldHold(int width, int height) const {
  return width + 2 * kPadding <= maxSize_ && height + 2 * kPadding <= maxSize_;
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::allocate(int width, int height) {
  const int size = image_.width;
  const int w = width + kPadding, h = height + kPadding;
  // The tightest shelf that takes the glyph without wasting more than a third of its height.
  Shelf* best = nullptr;
  for (auto& shelf : shelves_) {
    if (shelf.height < h || shelf.height > h + h / 3 + 2 || shelf.cursor + w > size) continue;
    if (!best || shelf.height < best->height) best = &shelf;
  }
  if (!best) {
    if (nextShelfY_ + h > size || kPadding + w > size) return std::nullopt;
    shelves_.push_back({nextShelfY_, h, kPadding});
    nextShelfY_ += h;
    best = &shelves_.back();
  }
  Slot slot{best->cursor, best->y, width, height};
  best->cursor += w;
  return slot;
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::insert(int width, int height, const std::uint8_t* coverage,
                                                   int pitch) {
  if (width < 0 || height < 0) return std::nullopt;
  const auto slot = allocate(width, height);
  if (!slot) return std::nullopt;
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
      image_.at(slot->x + col, slot->y + row) = coverage[static_cast<size_t>(row) * pitch + col];
  ++version_;
  return slot;
}

}  // namespace eng
