// Fuzz target: the developer console's command line. Whatever is typed, the reading follows
// its rules: a line with "ppd" names a trimmed key and no command; any other gives a lower-case
// command word free of spaces, "-" and "+", with a switch value that is false exactly when the
// lowered line holds "false" or "-".
#include <cstddef>
#include <cstdint>
#include <string>

#include "Scripts/_Common/ConsyaCommand.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const ConsyaCommand c = ConsyaCommand::Parse(line);
  ZK_FUZZ_CHECK(c.deleteKey == (line.find("ppd") != std::string::npos));
  if (c.deleteKey) {
    ZK_FUZZ_CHECK(c.word.empty());
    ZK_FUZZ_CHECK(c.key.size() < line.size());
    ZK_FUZZ_CHECK(c.key.empty() || (c.key.front() != ' ' && c.key.back() != ' '));
    return 0;
  }
  ZK_FUZZ_CHECK(c.word.size() <= line.size());
  for (char ch : c.word) ZK_FUZZ_CHECK(ch != ' ' && ch != '-' && ch != '+' && !(ch >= 'A' && ch <= 'Z'));
  std::string lowered = line;
  for (char& ch : lowered)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  ZK_FUZZ_CHECK(c.value == (lowered.find("false") == std::string::npos && lowered.find('-') == std::string::npos));
  return 0;
}
