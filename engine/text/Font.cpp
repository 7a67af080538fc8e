// Font: FreeType face loading with fallbacks, cached advances and on-demand rasterising.
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

// Opens a font file with FreeType, measures text and rasterises glyphs into the atlas, caching
// advances and glyphs in separate maps. open() and openFile() hand a loaded Face, or null, to the
// constructor; with null, metrics() and advance() use fixed proportions and glyph() returns no
// bitmap. loadOutline() is the shared step: it sets the size and leaves the outline in the face's
// single glyph slot, where slotAdvance() and glyph() must read it before the next load.
// currentSize_ records the size last set, letting loadOutline() and kerning() skip repeats.
struct Font::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;

  ~Face() {
    // The face goes first, since freeing the library also destroys the faces it owns.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  static std::unique_ptr<Face> load(const std::string& path) {
    auto f = std::make_unique<Face>();
    if (FT_Init_FreeType(&f->library) != 0) {
      f->library = nullptr;
      return nullptr;
    }
    if (FT_New_Face(f->library, path.c_str(), 0, &f->face) != 0) {
      f->face = nullptr;
      return nullptr;
    }
    // Arbitrary sizes need outlines, and lookups pass Unicode code points, so a font lacking
    // either is refused; f's destructor releases what was opened.
    if (!FT_IS_SCALABLE(f->face) || FT_Select_Charmap(f->face, FT_ENCODING_UNICODE) != 0) return nullptr;
    return f;
  }
};

namespace {

// Where Debian and a few other layouts keep the two families we ship with.
constexpr const char* kLatoDirs[] = {"/usr/share/fonts/truetype/lato/", "/usr/share/fonts/lato/",
                                     "/usr/share/fonts/TTF/", "/usr/local/share/fonts/"};
constexpr const char* kDejaVuDirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                                       "/usr/share/fonts/TTF/"};

const char* latoFile(FontWeight weight) {
  switch (weight) {
    case FontWeight::Regular: return "Lato-Regular.ttf";
    case FontWeight::Black: return "Lato-Black.ttf";
    case FontWeight::Bold: break;
  }
  return "Lato-Bold.ttf";
}

const char* dejaVuFile(FontWeight weight) {
  return weight == FontWeight::Regular ? "DejaVuSans.ttf" : "DejaVuSans-Bold.ttf";
}

std::uint64_t glyphKey(char32_t cp, int size, bool bold, bool italic) {
  // Code points need 21 bits, so the size starts at bit 21 and the style flags sit at 40 and 41.
  // 'A' (65) at 12 px, plain, gives 12 * 2097152 + 65 = 25165889.
  return static_cast<std::uint64_t>(cp) | static_cast<std::uint64_t>(size) << 21 |
         static_cast<std::uint64_t>(bold) << 40 | static_cast<std::uint64_t>(italic) << 41;
}

// Faceless metrics, proportioned like a sans-serif so that layouts keep their shape.
constexpr float kFallbackAscender = 0.8f, kFallbackDescender = -0.2f, kFallbackLineHeight = 1.2f;
constexpr float kFallbackAdvance = 0.55f, kFallbackSpace = 0.28f;

}  // namespace

Font::Font(std::unique_ptr<Face> face, std::string path, int atlasSize)
    : face_(std::move(face)), path_(std::move(path)), atlas_(atlasSize, kStartAtlasSize) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::open(FontWeight weight, const std::string& overridePath, int atlasSize) {
  auto make = [atlasSize](std::unique_ptr<Face> face, std::string path) {
    return std::shared_ptr<Font>(new Font(std::move(face), std::move(path), atlasSize));
  };
  auto firstIn = [](const auto& dirs, const char* file) -> std::pair<std::unique_ptr<Face>, std::string> {
    for (const char* dir : dirs) {
      std::string path = std::string(dir) + file;
      if (auto face = Face::load(path)) return {std::move(face), path};
    }
    return {std::unique_ptr<Face>(), std::string()};
  };
  if (!overridePath.empty()) {
    if (auto face = Face::load(overridePath)) return make(std::move(face), overridePath);
    log::error("Font: cannot open \"" + overridePath + "\", using the default font instead");
  }
  if (auto [face, path] = firstIn(kLatoDirs, latoFile(weight)); face) return make(std::move(face), path);
  log::error(std::string("Font: ") + latoFile(weight) + " not found (is fonts-lato installed?), trying DejaVu");
  if (auto [face, path] = firstIn(kDejaVuDirs, dejaVuFile(weight)); face) {
    log::info("Font: using " + path);
    return make(std::move(face), path);
  }
  log::error("Font: no font file found; text is measured with fixed metrics and not drawn");
  return make(nullptr, {});
}

std::shared_ptr<Font> Font::openFile(const std::string& path, int atlasSize) {
  auto face = Face::load(path);
  if (!face) log::error("Font: cannot open \"" + path + "\"; text is measured with fixed metrics and not drawn");
  // Decided before the move below empties face.
  std::string opened = face ? path : std::string();
  return std::shared_ptr<Font>(new Font(std::move(face), std::move(opened), atlasSize));
}

int Font::pixelSize(float size) {
  if (!(size >= 1.0f)) return 1;  // also catches NaN
  // Halves round up here: 12.5 gives 13, while 1000 is cut to 300.
  return std::min(static_cast<int>(std::lround(size)), kMaxPixelSize);
}

FontMetrics Font::metrics(int pixelSize) const {
  const float px = static_cast<float>(pixelSize);
  if (!face_) return {kFallbackAscender * px, kFallbackDescender * px, kFallbackLineHeight * px};
  const FT_Face f = face_->face;
  // Face metrics are in font units: an ascender of 800 at 1000 units per em and 20 px gives 800 *
  // 0.02 = 16.
  const float scale = px / static_cast<float>(f->units_per_EM);
  return {f->ascender * scale, f->descender * scale, f->height * scale};
}

bool Font::hasGlyph(char32_t cp) const { return face_ && FT_Get_Char_Index(face_->face, cp) != 0; }

bool Font::loadOutline(char32_t cp, int pixelSize, bool bold, bool italic) {
  const FT_Face f = face_->face;
  if (pixelSize != currentSize_) {
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    currentSize_ = pixelSize;
  }
  // Vertical-only hinting keeps stems sharp without bending the advances.
  if (FT_Load_Glyph(f, FT_Get_Char_Index(f, cp), FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return false;
  boldExtra_ = 0.0f;
  if (bold) {
    // Emboldening widens the slot's advance but not linearHoriAdvance, so the growth is kept
    // apart. It is in 1/64 pixel: 640 to 672 adds 0.5.
    const FT_Pos before = f->glyph->advance.x;
    FT_GlyphSlot_Embolden(f->glyph);
    boldExtra_ = static_cast<float>(f->glyph->advance.x - before) / 64.0f;
  }
  if (italic) FT_GlyphSlot_Oblique(f->glyph);
  return true;
}

float Font::slotAdvance(bool bold) const {
  // linearHoriAdvance is 16.16 fixed point, so 655360 means 10 px.
  return static_cast<float>(face_->face->glyph->linearHoriAdvance) / 65536.0f + (bold ? boldExtra_ : 0.0f);
}

float Font::advance(char32_t cp, int pixelSize, bool bold) {
  if (!face_) return static_cast<float>(pixelSize) * (cp == U' ' ? kFallbackSpace : kFallbackAdvance);
  // Italic is left out of the key, so upright and slanted text share one advance.
  const std::uint64_t key = glyphKey(cp, pixelSize, bold, false);
  if (auto it = advances_.find(key); it != advances_.end()) return it->second;
  // A failed load is cached as 0 and not tried again.
  const float adv = loadOutline(cp, pixelSize, bold, false) ? slotAdvance(bold) : 0.0f;
  advances_.emplace(key, adv);
  return adv;
}

float Font::kerning(char32_t left, char32_t right, int pixelSize) {
  if (!face_ || !FT_HAS_KERNING(face_->face)) return 0.0f;
  const FT_Face f = face_->face;
  if (pixelSize != currentSize_) {
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0) return 0.0f;
    currentSize_ = pixelSize;
  }
  FT_Vector delta{};
  if (FT_Get_Kerning(f, FT_Get_Char_Index(f, left), FT_Get_Char_Index(f, right), FT_KERNING_UNFITTED, &delta) != 0)
    return 0.0f;
  // The delta is in 1/64 pixel: -96 pulls the pair 1.5 px closer.
  return static_cast<float>(delta.x) / 64.0f;
}

Glyph Font::glyph(char32_t cp, int pixelSize, bool bold, bool italic) {
  Glyph g;
  // Must come before loadOutline() below, because advance() may put its own outline into the slot.
  // It also gives a faceless font its spacing.
  g.advance = advance(cp, pixelSize, bold);
  if (!face_) return g;
  const std::uint64_t key = glyphKey(cp, pixelSize, bold, italic);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // A failure here is not cached, so the next request tries again.
  if (!loadOutline(cp, pixelSize, bold, italic) || FT_Render_Glyph(face_->face->glyph, FT_RENDER_MODE_NORMAL) != 0)
    return g;
  const FT_GlyphSlot slot = face_->face->glyph;
  const FT_Bitmap& bmp = slot->bitmap;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  // Blanks such as a space skip this block and are cached with zero size.
  if (bmp.width > 0 && bmp.rows > 0 && bmp.pitch > 0 && bmp.pixel_mode == FT_PIXEL_MODE_GRAY) {
    const int w = static_cast<int>(bmp.width), h = static_cast<int>(bmp.rows);
    auto slotInAtlas = atlas_.insert(w, h, bmp.buffer, bmp.pitch);
    // A full page grows or starts over; glyphs still in use come back as they are asked for.
    while (!slotInAtlas && atlas_.couldHold(w, h)) {
      // Read before startOver(), which may enlarge the page. While the page can grow the loop goes
      // on, as from 512 to 1024 to 2048; one already at its maximum is wiped and tried once more.
      const bool largest = atlas_.size() >= atlas_.maxSize();
      atlas_.startOver();
      // These hold texture coordinates of the page just wiped. Advances do not depend on the page
      // and stay.
      glyphs_.clear();
      slotInAtlas = atlas_.insert(w, h, bmp.buffer, bmp.pitch);
      if (largest) break;
    }
    if (slotInAtlas) {
      // Taken after any growth; on a 1024 page, x 256 becomes u 0.25.
      const float inv = 1.0f / static_cast<float>(atlas_.size());
      g.width = w;
      g.height = h;
      g.uvTopLeft = {slotInAtlas->x * inv, slotInAtlas->y * inv};
      g.uvBottomRight = {(slotInAtlas->x + w) * inv, (slotInAtlas->y + h) * inv};
    } else if (!loggedAtlasFull_) {
      loggedAtlasFull_ = true;
      log::error("Font: a " + std::to_string(pixelSize) + " px glyph does not fit the glyph atlas; it is not drawn");
    }
  }
  // Stored even when the bitmap did not fit, so it is not rasterised again until the cache is next
  // cleared.
  glyphs_.emplace(key, g);
  return g;
}

}  // namespace eng
