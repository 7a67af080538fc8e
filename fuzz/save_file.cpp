// Fuzz target: the save file. Whatever text "save.dat" holds, reading it never crashes, and a
// record read from it is written back and read again to the very same record and text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Scripts/game/SaveSystem.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (eng::log::setConsoleLevel(eng::LogLevel::Off), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  SaveSystem first;
  if (!first.FromJson(text)) return 0;
  const std::string written = first.ToJson();
  SaveSystem second;
  ZK_FUZZ_CHECK(second.FromJson(written));
  ZK_FUZZ_CHECK(second.ToJson() == written);
  return 0;
}
