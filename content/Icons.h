// Icons: flat white UI icons, 128x128 with soft anti-aliased edges on a transparent
// background, made to be tinted by the UI.
#pragma once
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace content {

constexpr int kIconSize = 128;

// The icon names without the catalogue's "icon_" prefix: pause, play, settings, stats,
// leaderboard, info, back, home, restart, sound, music, ball, close, star.
const std::vector<std::string_view>& iconNames();
// The icon of that name; an unknown name gives an empty image.
eng::Image iconTexture(std::string_view name);

}  // namespace content
