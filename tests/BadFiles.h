// BadFiles: a table of damaged or foreign files for the readers of the game's own cache files,
// and the check that each is refused with its reason.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zktest {

struct BadFile {
  const char* what;
  std::string bytes;
  std::uint64_t key;
  const char* reason;  // a part of the refusal's text
};

// `bytes` with one byte changed.
inline std::string withByte(std::string bytes, std::size_t at, char byte) {
  bytes[at] = byte;
  return bytes;
}
inline std::string withFlippedBit(const std::string& bytes, std::size_t at) {
  return withByte(bytes, at, static_cast<char>(bytes[at] ^ 1));
}

// read(bytes, key, why) answers whether it took the file.
template <class Read>
void expectEachRefused(const std::vector<BadFile>& files, Read read) {
  for (const BadFile& f : files) {
    std::string why;
    EXPECT_FALSE(read(f.bytes, f.key, why)) << f.what;
    EXPECT_NE(why.find(f.reason), std::string::npos) << f.what << ": " << why;
  }
}

}  // namespace zktest
