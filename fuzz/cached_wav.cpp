// Fuzz target: a sound cache file. Whatever bytes are on disk, the checker never crashes, says
// why it refuses, and a file it takes is exactly what the writer makes of its samples.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/ClipCache.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The key the file claims, so the fuzzer reaches past it, and one it can't know.
  std::uint64_t claimed = 0;
  for (std::size_t i = 0; i < 8 && 44 + i < size; ++i) claimed |= std::uint64_t(data[44 + i]) << (8 * i);
  for (const std::uint64_t key : {claimed, std::uint64_t{0x5eed}}) {
    std::string why;
    const auto frames = eng::checkCachedWav(bytes, key, why);
    if (!frames) {
      ZK_FUZZ_CHECK(!why.empty());
      continue;
    }
    ZK_FUZZ_CHECK(*frames > 0 && size == 68 + *frames * 4);
    std::vector<std::int16_t> samples(*frames * 2);
    std::memcpy(samples.data(), data + 68, *frames * 4);
    const auto clip = eng::AudioClip::fromInt16("fuzz", 2, std::move(samples));
    ZK_FUZZ_CHECK(eng::encodeCachedWav(key, *clip) == bytes);
  }
  return 0;
}
