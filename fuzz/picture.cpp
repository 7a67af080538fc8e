// Fuzz target: a downloaded picture. Whatever bytes arrive, the decoder never crashes, takes
// only PNG and JPEG, and a picture it gives is within 4096x4096 with all its pixels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/Picture.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto image = eng::decodePicture(bytes, why);
  if (!image) {
    ZK_FUZZ_CHECK(!why.empty());
    return 0;
  }
  ZK_FUZZ_CHECK(bytes.starts_with("\x89PNG") || bytes.starts_with("\xff\xd8\xff"));
  ZK_FUZZ_CHECK(image->width > 0 && image->height > 0);
  ZK_FUZZ_CHECK(image->width <= eng::kMaxPictureSide && image->height <= eng::kMaxPictureSide);
  ZK_FUZZ_CHECK(image->rgba.size() == static_cast<std::size_t>(image->width) * image->height * 4);
  return 0;
}
