// Screenshot: PNG output through stb_image_write (Debian's libstb carries the implementation).
#include "engine/render/Screenshot.h"

#include <stb/stb_image_write.h>

#include "engine/core/Log.h"

namespace eng {

// Checks that the buffer holds width x height x 4 bytes before passing it on, because the PNG
// writer gets a bare pointer and no length. Either failure is logged and returns false.
bool savePng(const std::string& path, const Image& image) {
  if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
    log::error("savePng: nothing to write to " + path);
    return false;
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                     image.width * 4) == 0) {
    log::error("savePng: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace eng
