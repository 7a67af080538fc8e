// Screenshot: writes an Image (row 0 at the top) to a PNG file.
#pragma once
#include <string>

#include "engine/render/Image.h"

namespace eng {

// False (and a log line) when the image is empty or the file cannot be written.
bool savePng(const std::string& path, const Image& image);

}  // namespace eng
