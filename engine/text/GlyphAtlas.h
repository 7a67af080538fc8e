// GlyphAtlas: the texture page glyph bitmaps are packed into, with the counters the
// renderer and the layout cache watch.
//
// A page starts small and doubles, up to its largest size, each time it fills: most fonts
// never need the largest page, which costs its texels twice (here and on the GPU).
//
// The page is an eng::CoverageImage (row 0 at the top), one byte a texel, uploaded as a
// coverage texture that reads white with the coverage as alpha, so it can be drawn with any
// vertex colour and straight alpha blending. Glyphs are packed on shelves. When the page is full it is wiped and glyphs are
// rasterised again as they are asked for: `version` changes with every pixel written
// (upload the page again), `generation` changes only on a wipe (texture coordinates taken
// before it are stale, so a layout built with them must be redone).
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Image.h"

namespace eng {

class GlyphAtlas {
 public:
  struct Slot {
    int x = 0, y = 0, width = 0, height = 0;  // pixels, y down from the top row
  };

  // A page of `maxSize` texels a side at most, starting at `startSize` (no larger than it).
  explicit GlyphAtlas(int maxSize = 1024, int startSize = 0);

  // Copies a coverage bitmap (one byte per pixel, rows `pitch` bytes apart) into a free
  // place; nullopt when the page has no room left for it.
  std::optional<Slot> insert(int width, int height, const std::uint8_t* coverage, int pitch);
  void clear();
  // For a full page: doubles it while it is below its largest size, and wipes it either way.
  void startOver();
  // Whether a bitmap this big fits even an empty page of the largest size.
  bool couldHold(int width, int height) const;

  const CoverageImage& image() const { return image_; }
  int size() const { return image_.width; }
  int maxSize() const { return maxSize_; }
  std::uint64_t version() const { return version_; }
  std::uint64_t generation() const { return generation_; }

 private:
  struct Shelf {
    int y = 0, height = 0, cursor = 0;
  };
  std::optional<Slot> allocate(int width, int height);

  CoverageImage image_;
  int maxSize_;
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  std::uint64_t version_ = 1;
  std::uint64_t generation_ = 1;
};

}  // namespace eng
