// Form parsing, submission checks and the table's text: see Wire.h.
#include "server/Wire.h"

#include <openssl/sha.h>

#include <algorithm>
#include <charconv>

namespace zkserver {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = hexValue(text[i + 1]);
      const int lo = hexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// Decodes one UTF-8 character at text[i]; returns its code point and advances i, or -1 for a
// malformed, overlong or surrogate sequence.
long nextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  int extra = 0;
  long cp = 0;
  if (lead < 0x80) {
    cp = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return -1;
  }
  if (i + extra >= text.size()) return -1;
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr long kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  i += 1 + extra;
  return cp;
}

// Controls, format characters (zero-width, joiners, direction marks and overrides, the byte
// order mark, tags), spaces other than U+0020, fillers that draw as nothing, variation
// selectors, line and paragraph separators, private use and noncharacters.
bool isUnseen(long cp) {
  struct Range {
    long first, last;
  };
  static constexpr Range kUnseen[] = {
      {0x00, 0x1F},       {0x7F, 0x9F},       {0xA0, 0xA0},       {0xAD, 0xAD},       {0x34F, 0x34F},
      {0x61C, 0x61C},     {0x115F, 0x1160},   {0x1680, 0x1680},   {0x17B4, 0x17B5},   {0x180B, 0x180F},
      {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F},   {0x3000, 0x3000},   {0x3164, 0x3164},
      {0xE000, 0xF8FF},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},
      {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF}, {0xF0000, 0x10FFFF},
  };
  if ((cp & 0xFFFE) == 0xFFFE || (cp >= 0xFDD0 && cp <= 0xFDEF)) return true;
  for (const Range& r : kUnseen)
    if (cp >= r.first && cp <= r.last) return true;
  return false;
}

}  // namespace

std::optional<FormFields> parseForm(std::string_view body, std::string& error) {
  FormFields fields;
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view pair = body.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    auto name = percentDecode(pair.substr(0, eq));
    auto value = percentDecode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
    if (!name || !value) {
      error = "broken percent escape in the form";
      return std::nullopt;
    }
    if (!fields.emplace(std::move(*name), std::move(*value)).second) {
      error = "a form field is given twice";
      return std::nullopt;
    }
  }
  return fields;
}

std::optional<std::int64_t> parseCount(std::string_view text) {
  if (text.empty() || text.size() > 10) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  std::int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value > 2147483647) return std::nullopt;
  return value;
}

bool isValidPlayerId(std::string_view id) {
  if (id.empty() || id.size() > kMaxPlayerIdChars) return false;
  for (char c : id) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alnum) return false;
  }
  return true;
}

std::optional<std::string> normaliseName(std::string_view name, std::string& error) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.empty()) {
    error = "playerName is empty";
    return std::nullopt;
  }
  int chars = 0;
  for (std::size_t i = 0; i < name.size();) {
    const long cp = nextCodePoint(name, i);
    if (cp < 0) {
      error = "playerName is not UTF-8";
      return std::nullopt;
    }
    if (cp == ',' || cp == '<' || cp == '>' || isUnseen(cp)) {
      error = "playerName holds a character the table cannot show";
      return std::nullopt;
    }
    if (++chars > kMaxNameChars) {
      error = "playerName is longer than 12 characters";
      return std::nullopt;
    }
  }
  return std::string(name);
}

std::string sha256Hex(std::string_view text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : digest) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

bool keysMatch(std::string_view given, std::string_view expected) {
  if (expected.empty() || given.size() != expected.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < given.size(); ++i)
    diff |= static_cast<unsigned char>(given[i] ^ expected[i]);
  return diff == 0;
}

SubmissionCheck checkSubmission(const FormFields& fields, std::string_view key) {
  auto field = [&](const char* name) -> const std::string* {
    const auto it = fields.find(name);
    return it == fields.end() ? nullptr : &it->second;
  };
  const std::string* givenKey = field("secretKey");
  if (!givenKey || !keysMatch(*givenKey, key)) return {403, "wrong secretKey", {}};

  const std::string* gameId = field("gameId");
  if (!gameId) return {400, "gameId is missing", {}};
  if (parseCount(*gameId) != kGameId) return {404, "unknown gameId", {}};

  SubmissionCheck check;
  const std::string* uid = field("uid");
  if (!uid || !isValidPlayerId(*uid)) return {400, "uid must be 1 to 32 letters and digits", {}};
  check.submission.playerId = *uid;

  const std::string* name = field("playerName");
  if (!name) return {400, "playerName is missing", {}};
  auto normalised = normaliseName(*name, check.error);
  if (!normalised) return {400, check.error, {}};
  check.submission.name = std::move(*normalised);

  const std::string* score = field("gameScore");
  const auto strikes = score ? parseCount(*score) : std::nullopt;
  if (!strikes) return {400, "gameScore must be a whole number from 0 to 2147483647", {}};
  check.submission.strikes = *strikes;

  // Optional, so a game that sends none still submits; its ID then stays unbound.
  if (const std::string* token = field("installToken")) {
    const bool alnum = std::all_of(token->begin(), token->end(), [](char c) {
      return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
    if (!alnum || token->size() < kMinTokenChars || token->size() > kMaxTokenChars)
      return {400, "installToken must be 16 to 64 letters and digits", {}};
    check.submission.tokenHash = sha256Hex(*token);
  }
  return check;
}

std::string formatTable(const std::vector<Entry>& best) {
  std::string body;
  body.reserve(kTableRows * 32);
  int rows = 0;
  for (const Entry& e : best) {
    if (rows == kTableRows) break;
    body += e.playerId;
    body += ',';
    body += e.name;
    body += ',';
    body += std::to_string(e.strikes);
    body += '\n';
    ++rows;
  }
  for (; rows < kTableRows; ++rows) {
    body += kPaddingRow;
    body += '\n';
  }
  return body;
}

}  // namespace zkserver
