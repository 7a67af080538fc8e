// TextRaster: draws laid-out text into a CPU image, for procedural sprites and screenshots
// of text without a GPU.
#pragma once
#include "engine/render/Image.h"
#include "engine/text/TextLayout.h"

namespace eng {

// Blends each quad's glyph coverage, tinted by its colour, over `target` (straight alpha,
// "over"). Layout pixels are y up from the image's bottom edge; the image's row 0 is its
// top. Quads are drawn texel for texel, as the layout puts them on whole pixels.
void drawText(Image& target, const TextLayoutResult& layout, const CoverageImage& atlas);

}  // namespace eng
