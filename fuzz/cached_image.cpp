// Fuzz target: a picture cache file. Whatever bytes are on disk, the reader never crashes, says
// why it refuses, and a picture it gives has all its pixels and writes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/graphics/ImageCache.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The key the file claims, so the fuzzer reaches past it, and one it can't know.
  std::uint64_t claimed = 0;
  for (std::size_t i = 0; i < 8 && 8 + i < size; ++i) claimed |= std::uint64_t(data[8 + i]) << (8 * i);
  for (const std::uint64_t key : {claimed, std::uint64_t{0x5eed}}) {
    std::string why;
    const auto image = eng::decodeCachedImage(bytes, key, why);
    if (!image) {
      ZK_FUZZ_CHECK(!why.empty());
      continue;
    }
    ZK_FUZZ_CHECK(image->width > 0 && image->height > 0);
    ZK_FUZZ_CHECK(image->width <= eng::kMaxCachedImageSide && image->height <= eng::kMaxCachedImageSide);
    ZK_FUZZ_CHECK(image->rgba.size() == static_cast<std::size_t>(image->width) * image->height * 4);
    ZK_FUZZ_CHECK(eng::encodeCachedImage(key, *image) == bytes);
  }
  return 0;
}
