// Font: one typeface opened with FreeType, its metrics at any pixel size, and the glyph
// bitmaps it rasterises on demand into its own atlas page.
//
// The game's labels use Lato (fonts-lato); `open` tries a caller's path first, then the
// Lato weight asked for, then DejaVu, and logs which one it fell back to. With no font
// file at all the font keeps fixed metrics and draws nothing, so layout and headless runs
// go on. Glyphs are rasterised at the exact whole pixel size of the label (1 to
// kMaxPixelSize), hinted vertically only, so text is crisp at every UI size; faux bold and
// italic are made from the outline. The page grows as it fills to 2048 texels by default,
// which holds every printable ASCII glyph at ten sizes from 12 to 120 px, so a screen's
// labels never wipe it in turn. Only the device's main thread uses a Font.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/text/GlyphAtlas.h"

namespace eng {

enum class FontWeight { Regular, Bold, Black };

struct FontMetrics {
  float ascender = 0.0f;   // pixels above the baseline
  float descender = 0.0f;  // pixels below it, negative
  float lineHeight = 0.0f;  // baseline to baseline
};

struct Glyph {
  float advance = 0.0f;       // pixels from this pen position to the next
  int left = 0, top = 0;      // bitmap's left edge from the pen, top edge above the baseline
  int width = 0, height = 0;  // bitmap size; zero for blanks
  // Atlas texture coordinates of the bitmap's top-left and bottom-right corners; the
  // atlas's row 0 is v = 0, as the page is uploaded row by row.
  glm::vec2 uvTopLeft{0.0f}, uvBottomRight{0.0f};
};

class Font {
 public:
  static constexpr int kMaxPixelSize = 300;
  // The glyph page's first size; it doubles as it fills, up to the size asked for.
  static constexpr int kStartAtlasSize = 512;

  // Never fails: the result may be a fallback face or have no face at all (`hasFace`).
  static std::shared_ptr<Font> open(FontWeight weight = FontWeight::Bold, const std::string& overridePath = {},
                                    int atlasSize = 2048);
  // Exactly this file; when it cannot be read, a font without a face (logged).
  static std::shared_ptr<Font> openFile(const std::string& path, int atlasSize = 2048);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool hasFace() const { return face_ != nullptr; }
  const std::string& path() const { return path_; }

  // The whole pixel size a label of `size` is drawn at.
  static int pixelSize(float size);

  FontMetrics metrics(int pixelSize) const;
  bool hasGlyph(char32_t cp) const;
  // Metrics only, nothing is rasterised: line breaking and best fit measure with this.
  float advance(char32_t cp, int pixelSize, bool bold);
  float kerning(char32_t left, char32_t right, int pixelSize);
  // The glyph with its bitmap in the atlas, rasterised the first time it is asked for.
  Glyph glyph(char32_t cp, int pixelSize, bool bold, bool italic);

  const GlyphAtlas& atlas() const { return atlas_; }

 private:
  struct Face;
  Font(std::unique_ptr<Face> face, std::string path, int atlasSize);
  bool loadOutline(char32_t cp, int pixelSize, bool bold, bool italic);
  float slotAdvance(bool bold) const;

  std::unique_ptr<Face> face_;
  std::string path_;
  GlyphAtlas atlas_;
  int currentSize_ = 0;
  float boldExtra_ = 0.0f;
  bool loggedAtlasFull_ = false;
  std::unordered_map<std::uint64_t, float> advances_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace eng
