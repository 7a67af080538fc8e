// Fuzz target: the scene-file layout tool. Any text is refused or laid out; what it lays out
// holds the same JSON value as the input and lays out to itself again.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "tools/scene-format/SceneFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto laidOut = scene_format::format(text, error);
  if (!laidOut) {
    ZK_FUZZ_CHECK(!error.empty());
    return 0;
  }
  std::string again;
  ZK_FUZZ_CHECK(scene_format::format(*laidOut, again) == laidOut);
  const auto before = nlohmann::json::parse(text, nullptr, false);
  if (!before.is_discarded()) ZK_FUZZ_CHECK(nlohmann::json::parse(*laidOut, nullptr, false) == before);
  return 0;
}
