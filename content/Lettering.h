// Lettering: the game's display type. Rasterises words with the Lato font through FreeType
// and paints them in the bright "sticker" style of banners, medals and the logo.
#pragma once
#include <string>
#include <string_view>

#include "content/Paint.h"

namespace content {

// Coverage of `text` set at `pixelSize` (the em size) with a forward slant (0 = upright,
// 0.2 = a sporty italic), cropped to the ink plus `pad` pixels on every side. Missing font:
// logs once and returns a rounded block of the text's rough size, so callers still draw.
Mask renderText(std::string_view text, float pixelSize, float slant = 0.0f, int pad = 0);
// The width and height renderText would give, learnt from the glyphs without a canvas.
glm::ivec2 textSize(std::string_view text, float pixelSize, float slant = 0.0f, int pad = 0);

struct LetterStyle {
  glm::vec4 fillTop{1.0f};
  glm::vec4 fillBottom{1.0f};
  glm::vec4 outline{0.0f, 0.0f, 0.0f, 1.0f};
  float outlineWidth = 0.0f;  // pixels
  glm::vec4 glow{0.0f};       // alpha 0 = no glow
  float glowRadius = 0.0f;
  float shadowDrop = 0.0f;  // pixels the dark drop shadow falls below the outline
  float shine = 0.0f;       // strength of the glossy band over the upper half
};

// Paints the letters of `glyphs` (a mask at offset ox, oy in the image) with glow, drop
// shadow, outline, gradient fill and shine, in that order from back to front.
void paintLettering(eng::Image& img, const Mask& glyphs, int ox, int oy, const LetterStyle& s);

// Which font renderText draws with and which FreeType shapes it: the first font file that
// exists, with its size and change time, and FreeType's version. Cached lettering is keyed by it.
std::string letteringFontFingerprint();

}  // namespace content
