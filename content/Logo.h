// Logo: the start-up scene's "ZIRKALO" wordmark, 1024x512 on a transparent background; the
// I is a bowling pin and the O a bowling ball.
#pragma once
#include "content/Alley.h"
#include "engine/render/Image.h"

namespace content {

eng::Image logoTexture(const AlleyLayout& a);

}  // namespace content
