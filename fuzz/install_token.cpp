// Fuzz target: the install token file. Whatever the file holds, reading it never crashes, and a
// token taken from it is 32 hex digits that read back as themselves, with or without a newline.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Scripts/_Common/InstallToken.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto token = InstallToken::Parse(text);
  if (!token) return 0;
  ZK_FUZZ_CHECK(token->size() == InstallToken::kChars);
  ZK_FUZZ_CHECK(token->find_first_not_of("0123456789abcdef") == std::string::npos);
  ZK_FUZZ_CHECK(InstallToken::Parse(*token) == token && InstallToken::Parse(*token + "\n") == token);
  return 0;
}
