// Lettering: FreeType glyph rasterising and the layered sticker painting.
#include "content/Lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <sys/stat.h>

#include <array>
#include <atomic>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "content/Sdf.h"

namespace content {
namespace {

// Turns words into coverage masks and paints those masks as layered letters. layOut opens a font,
// sets the glyphs along a baseline and hands each bitmap to a callback: renderText collects them
// on a canvas and crops it, while textSize only tracks their bounds. Both rely on the same canvas,
// clipping and fallback size, so a change to one must be matched in the other or measured and
// drawn sizes part. paintLettering then builds glow, shadow, outline and fill from one mask.
constexpr std::array<const char*, 4> kFontPaths = {
    "/usr/share/fonts/truetype/lato/Lato-Black.ttf",
    "/usr/share/fonts/truetype/lato/Lato-Heavy.ttf",
    "/usr/share/fonts/truetype/lato/Lato-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

// Set with exchange() so that the missing font is logged once per run, even when several threads
// render text together.
std::atomic<bool> g_warned{false};

// Used by both fallbackBlock and textSize so that they agree. Four letters at size 184 with pad 40
// give 456 + 80 + 1 = 537 wide and 138 + 80 + 1 = 219 high.
glm::ivec2 fallbackSize(std::string_view text, float size, int pad) {
  return {static_cast<int>(text.size() * size * 0.62f) + 2 * pad + 1, static_cast<int>(size * 0.75f) + 2 * pad + 1};
}

// Stand-in when no font can be opened: a pill per word so the picture keeps its layout.
Mask fallbackBlock(std::string_view text, float size, int pad) {
  const glm::ivec2 wh = fallbackSize(text, size, pad);
  const int w = wh.x, h = wh.y;
  return maskOf(w, h, [&](glm::vec2 p) {
    return sdf::roundBox(p, glm::vec2(w, h) * 0.5f, glm::vec2(w, h) * 0.5f - float(pad),
                         size * 0.15f);
  });
}

// Owns a FreeType library and one face for the length of a layOut call. A null face is the sign
// that nothing could be opened, whether the library or the fonts failed.
struct FontFace {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  FontFace() {
    if (FT_Init_FreeType(&lib) != 0) {
      lib = nullptr;
      return;
    }
    for (const char* path : kFontPaths)
      if (FT_New_Face(lib, path, 0, &face) == 0) return;
    face = nullptr;
  }
  ~FontFace() {
    // The face goes first, because closing the library also discards the faces it still holds.
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
  // A copy would release the same two handles a second time.
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
};

Mask half(const Mask& m) {
  // Odd sizes round up: a width of 5 gives 3, and the last column then reads source column 5, one
  // past the edge, which is why get() is used here.
  Mask out((m.width + 1) / 2, (m.height + 1) / 2);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.at(x, y) = 0.25f * (m.get(2 * x, 2 * y) + m.get(2 * x + 1, 2 * y) + m.get(2 * x, 2 * y + 1) +
                              m.get(2 * x + 1, 2 * y + 1));
  return out;
}

// Bilinear scale-up of a half-size mask to w x h.
Mask doubled(const Mask& m, int w, int h) {
  Mask out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Maps pixel centres to pixel centres. For x = 0 this gives -0.25, so floor() is needed to
      // reach column -1 with a weight of 0.75 on column 0; a plain cast would round toward zero.
      const float sx = (x + 0.5f) * 0.5f - 0.5f, sy = (y + 0.5f) * 0.5f - 0.5f;
      const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
      const float fx = sx - x0, fy = sy - y0;
      out.at(x, y) = (m.get(x0, y0) * (1 - fx) + m.get(x0 + 1, y0) * fx) * (1 - fy) +
                     (m.get(x0, y0 + 1) * (1 - fx) + m.get(x0 + 1, y0 + 1) * fx) * fy;
    }
  return out;
}


// Sets `text` on a canvas of `cw` x `ch` (see canvasFor) and hands each glyph's coverage,
// at its place on that canvas, to `ink`. False when no font can be opened.
template <typename Ink>
bool layOut(std::string_view text, float pixelSize, float slant, Ink&& ink) {
  FontFace font;
  if (!font.face) {
    if (!g_warned.exchange(true))
      eng::log::error("content: no display font found (install fonts-lato); using plain blocks");
    return false;
  }
  FT_Set_Pixel_Sizes(font.face, 0, static_cast<FT_UInt>(std::lround(pixelSize)));
  // FreeType matrices are 16.16 fixed point, so 0x10000 is 1. The second entry moves a point
  // sideways by slant times its height above the baseline, which leaves the baseline itself in
  // place.
  FT_Matrix shear{0x10000, static_cast<FT_Fixed>(slant * 0x10000), 0, 0x10000};
  FT_Set_Transform(font.face, &shear, nullptr);

  const int margin = static_cast<int>(pixelSize);
  // Has to fit canvasFor: of its two ems between the margins, 1.2 lie above the baseline and 0.8
  // below.
  const int baseline = margin + static_cast<int>(pixelSize * 1.2f);
  float pen = static_cast<float>(margin);
  FT_UInt previous = 0;
  const bool kerning = FT_HAS_KERNING(font.face);
  // Each byte is looked up as a character code of its own, so the text has to be plain ASCII or
  // Latin-1. The unsigned type keeps codes above 127 from turning negative.
  for (unsigned char c : text) {
    const FT_UInt glyph = FT_Get_Char_Index(font.face, c);
    // Glyph 0 means "none", so no kerning is applied before the first letter or next to a
    // character the font lacks.
    if (kerning && previous && glyph) {
      FT_Vector k;
      if (FT_Get_Kerning(font.face, previous, glyph, FT_KERNING_DEFAULT, &k) == 0)
        pen += k.x / 64.0f;
    }
    previous = glyph;
    if (FT_Load_Glyph(font.face, glyph, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot slot = font.face->glyph;
    // The pen stays fractional and only the placement is rounded, so rounding errors do not add up
    // along the word. bitmap_top counts upward while canvas y runs down, hence the subtraction.
    // The bitmap must be used inside the call, as the next load replaces it.
    ink(slot->bitmap, static_cast<int>(std::lround(pen)) + slot->bitmap_left, baseline - slot->bitmap_top);
    pen += slot->advance.x / 64.0f;
  }
  return true;
}

// The generous canvas a word is laid out on before it is cropped to its ink.
glm::ivec2 canvasFor(std::string_view text, float pixelSize) {
  const int margin = static_cast<int>(pixelSize);
  return {static_cast<int>(text.size() * pixelSize * 1.2f) + 2 * margin,
          static_cast<int>(pixelSize * 2.0f) + 2 * margin};
}

// Visits every inked pixel of a glyph bitmap placed at gx, gy that falls on the canvas.
template <typename Visit>
void eachInked(const FT_Bitmap& bm, int gx, int gy, glm::ivec2 canvas, Visit&& visit) {
  for (unsigned row = 0; row < bm.rows; ++row)
    for (unsigned col = 0; col < bm.width; ++col) {
      const int x = gx + static_cast<int>(col), y = gy + static_cast<int>(row);
      // A glyph that reaches past the canvas loses those pixels instead of writing outside it.
      if (x < 0 || y < 0 || x >= canvas.x || y >= canvas.y) continue;
      // Rows are stepped by pitch, not width, since FreeType may pad them.
      visit(x, y, bm.buffer[row * bm.pitch + col] / 255.0f);
    }
}

}  // namespace

Mask renderText(std::string_view text, float pixelSize, float slant, int pad) {
  const glm::ivec2 size = canvasFor(text, pixelSize);
  Mask canvas(size.x, size.y);
  const bool set = layOut(text, pixelSize, slant, [&](const FT_Bitmap& bm, int gx, int gy) {
    // Slanted or kerned glyph boxes can overlap; taking the larger coverage stops a later glyph's
    // empty corner from erasing its neighbour.
    eachInked(bm, gx, gy, size, [&](int x, int y, float a) { canvas.at(x, y) = std::max(canvas.at(x, y), a); });
  });
  if (!set) return fallbackBlock(text, pixelSize, pad);

  const int cw = size.x, ch = size.y;
  // The bounds start inside out, so x1 is still -1 afterwards if no ink was found, as with a text
  // of spaces.
  int x0 = cw, y0 = ch, x1 = -1, y1 = -1;
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x)
      if (canvas.at(x, y) > 0.0f) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return Mask(2 * pad + 1, 2 * pad + 1);
  Mask out(x1 - x0 + 1 + 2 * pad, y1 - y0 + 1 + 2 * pad);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) out.at(x - x0 + pad, y - y0 + pad) = canvas.at(x, y);
  return out;
}

glm::ivec2 textSize(std::string_view text, float pixelSize, float slant, int pad) {
  const glm::ivec2 canvas = canvasFor(text, pixelSize);
  glm::ivec2 lo = canvas, hi{-1, -1};
  const bool set = layOut(text, pixelSize, slant, [&](const FT_Bitmap& bm, int gx, int gy) {
    eachInked(bm, gx, gy, canvas, [&](int x, int y, float a) {
      // Matches renderText's test for ink above zero; counting the empty pixels of a bitmap would
      // make the measured size too large.
      if (a <= 0.0f) return;
      lo = glm::min(lo, glm::ivec2(x, y));
      hi = glm::max(hi, glm::ivec2(x, y));
    });
  });
  if (!set) return fallbackSize(text, pixelSize, pad);
  if (hi.x < 0) return {2 * pad + 1, 2 * pad + 1};
  return hi - lo + 1 + 2 * pad;
}

void paintLettering(eng::Image& img, const Mask& glyphs, int ox, int oy, const LetterStyle& s) {
  // Vertical extent of the ink, so the gradient spans the letters, not the padding.
  int top = glyphs.height, bottom = 0;
  for (int y = 0; y < glyphs.height; ++y)
    for (int x = 0; x < glyphs.width; ++x)
      if (glyphs.v[size_t(y) * glyphs.width + x] > 0.5f) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // At least 1, so a blank or one-row mask does not divide by zero below.
  const float span = std::max(1.0f, float(bottom - top));
  const Mask outlined = s.outlineWidth > 0.0f ? grow(glyphs, s.outlineWidth) : glyphs;

  if (s.glow.a > 0.0f && s.glowRadius > 0.0f) {
    // The glow is soft, so it is made at half size and scaled back up.
    Mask small = half(outlined);
    // Lengths are halved to suit the small mask: a glowRadius of 30 grows it by 5.25 and blurs by
    // 15, which is 10.5 and 30 at full size.
    small = grow(small, s.glowRadius * 0.175f);
    blur(small, s.glowRadius * 0.5f);
    paintMask(img, doubled(small, glyphs.width, glyphs.height), ox, oy, [&](glm::vec2) { return s.glow; });
  }
  if (s.shadowDrop > 0.0f) {
    Mask shadow = offset(outlined, 0, static_cast<int>(s.shadowDrop));
    blur(shadow, s.shadowDrop * 0.35f);
    paintMask(img, shadow, ox, oy, [](glm::vec2) { return glm::vec4(0.0f, 0.0f, 0.0f, 0.55f); });
  }
  // Fills the whole widened silhouette; the letters painted next cover its middle and leave just
  // the rim.
  if (s.outlineWidth > 0.0f) paintMask(img, outlined, ox, oy, [&](glm::vec2) { return s.outline; });
  paintMask(img, glyphs, ox, oy, [&](glm::vec2 p) {
    const float t = std::clamp((p.y - top) / span, 0.0f, 1.0f);
    glm::vec4 c = s.fillTop + (s.fillBottom - s.fillTop) * t;
    // A soft gloss band over the upper part of the letters, brightest just below the top.
    const float band = std::clamp(1.0f - std::abs(t - 0.22f) / 0.2f, 0.0f, 1.0f);
    // Moves the colour toward white: at the band's centre a shine of 0.5 goes halfway. Alpha is
    // kept.
    c = glm::vec4(glm::vec3(c) + (glm::vec3(1.0f) - glm::vec3(c)) * band * s.shine, c.a);
    return c;
  });
}

std::string letteringFontFingerprint() {
  std::string print = "freetype " + std::to_string(FREETYPE_MAJOR) + "." + std::to_string(FREETYPE_MINOR) + "." +
                      std::to_string(FREETYPE_PATCH);
  for (const char* path : kFontPaths) {
    struct stat st {};
    if (::stat(path, &st) != 0) continue;
    // Size and change time make the text differ when a font file is replaced under the same path.
    return print + " " + path + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
  }
  return print + " no font";
}

}  // namespace content
