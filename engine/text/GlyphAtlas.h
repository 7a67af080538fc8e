// GlyphAtlas: the texture page glyph bitmaps are packed into, with the counters the
// renderer and the layout cache watch.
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

  explicit GlyphAtlas(int size = 1024);

  // Copies a coverage bitmap (one byte per pixel, rows `pitch` bytes apart) into a free
  // place; nullopt when the page has no room left for it.
  std::optional<Slot> insert(int width, int height, const std::uint8_t* coverage, int pitch);
  void clear();
  // Whether a bitmap this big fits even an empty page.
  bool couldHold(int width, int height) const;

  const CoverageImage& image() const { return image_; }
  int size() const { return image_.width; }
  std::uint64_t version() const { return version_; }
  std::uint64_t generation() const { return generation_; }

 private:
  struct Shelf {
    int y = 0, height = 0, cursor = 0;
  };
  std::optional<Slot> allocate(int width, int height);

  CoverageImage image_;
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  std::uint64_t version_ = 1;
  std::uint64_t generation_ = 1;
};

}  // namespace eng
