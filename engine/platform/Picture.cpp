// Picture: the format and size checks in front of stb_image.
#include "engine/platform/Picture.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>

#include "engine/platform/Http.h"

namespace eng {
namespace {

// Screens a picture in order of rising cost: byte count, leading signature, the dimensions in its
// header, and only then the full decode that allocates the pixels. A refusal fills `why` and
// returns nullopt, while success clears `why`.
bool startsWith(std::string_view bytes, std::string_view magic) {
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

}  // namespace

std::optional<Image> decodePicture(std::string_view bytes, std::string& why) {
  // The INT_MAX bound keeps the cast to int below from overflowing, as stb_image takes its length
  // as an int.
  if (bytes.size() > Http::kMaxPictureBytes || bytes.size() > INT_MAX) {
    why = "the picture is larger than 8 MB";
    return std::nullopt;
  }
  if (!startsWith(bytes, "\x89PNG\r\n\x1a\n") && !startsWith(bytes, "\xff\xd8\xff")) {
    why = "not a PNG or JPEG picture";
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
    why = std::string("unreadable picture: ") + stbi_failure_reason();
    return std::nullopt;
  }
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
    why = "the picture is " + std::to_string(w) + "x" + std::to_string(h) +
          ", more than 4096x4096";
    return std::nullopt;
  }
  // Asking for 4 channels makes stb_image return RGBA even for a grey or RGB file; `channels`
  // still receives the file's own count.
  stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
  if (!pixels) {
    why = std::string("unreadable picture: ") + stbi_failure_reason();
    return std::nullopt;
  }
  Image image(w, h);
  std::memcpy(image.rgba.data(), pixels, image.rgba.size());
  stbi_image_free(pixels);
  why.clear();
  return image;
}

}  // namespace eng
