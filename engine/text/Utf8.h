// Utf8: decoding and encoding of UTF-8 text; bad bytes read as U+FFFD instead of failing.
#pragma once
#include <string>
#include <string_view>

namespace eng {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Every malformed, overlong or truncated sequence yields one U+FFFD and decoding goes on
// with the next byte, so a damaged name still shows everything around the damage.
std::u32string decodeUtf8(std::string_view text);

void appendUtf8(std::string& out, char32_t cp);
std::string encodeUtf8(std::u32string_view text);

}  // namespace eng
