// Bytes: 64-bit FNV-1a over bytes and little-endian numbers, for the keys, checksums and headers
// of files the game writes for itself.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

constexpr std::uint64_t kHashSeed = 14695981039346656037ull;

inline std::uint64_t hashBytes(std::string_view bytes, std::uint64_t seed = kHashSeed) {
  std::uint64_t h = seed;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

inline void putLittle(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// The caller has checked that `in` holds the bytes.
inline std::uint64_t getLittle(std::string_view in, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= std::uint64_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}

}  // namespace eng
