// Picture: decoding a downloaded picture. Only PNG and JPEG are taken, at most 4096x4096 pixels
// and 8 MB, so a hostile or broken file can neither pick another decoder nor exhaust memory.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace eng {

constexpr int kMaxPictureSide = 4096;

// The picture as RGBA, row 0 at the top; nullopt with the reason in `why` otherwise.
std::optional<Image> decodePicture(std::string_view bytes, std::string& why);

}  // namespace eng
