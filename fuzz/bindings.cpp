// Fuzz target: the bindings file. Whatever it holds, reading never crashes; a file it takes is
// written back and read again to the same bindings, and a refused one leaves the defaults.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Scripts/screens/Bindings.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Bindings b;
  const std::string defaults = b.ToJson();
  if (b.FromJson(text)) {
    ZK_FUZZ_CHECK(b.ToJson() == defaults);
    return 0;
  }
  Bindings again;
  ZK_FUZZ_CHECK(!again.FromJson(b.ToJson()));
  ZK_FUZZ_CHECK(again.ToJson() == b.ToJson());
  return 0;
}
