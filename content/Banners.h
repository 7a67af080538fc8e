// Banners: the throw-result sprites, one per term in TERM order (GUTTERBALL, SPARE,
// STRIKE, DOUBLE, TURKEY, BAGGER): bold slanted lettering with a dark outline, a gradient
// fill, a gloss band and a coloured glow on a transparent background, 256 pixels high.
#pragma once
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/Image.h"

namespace content {

constexpr int kBannerCount = 6;
constexpr int kBannerHeight = 256;

// The word on banner `term` (0-5); "" out of range.
std::string_view bannerWord(int term);
// Banner `term` (0-5); out of range logs and gives the GUTTERBALL banner.
eng::Image bannerTexture(int term);
// The size of bannerTexture(term), learnt without painting it.
glm::ivec2 bannerSize(int term);

}  // namespace content
