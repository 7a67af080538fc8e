// TextureGen: small procedural textures the UI and effects share — an anti-aliased rounded
// rectangle made for 9-slicing and a soft round dot for particles. White, shaped by alpha,
// so vertex colours tint them.
#pragma once
#include "engine/render/Image.h"

namespace eng {

// A width x height white rounded rectangle with corners of `radius` pixels; 9-slice it with a
// border of `radius`.
Image makeRoundedRectImage(int width, int height, int radius);

// A size x size dot whose alpha falls smoothly from the centre to zero at the edge.
Image makeSoftDotImage(int size);

}  // namespace eng
