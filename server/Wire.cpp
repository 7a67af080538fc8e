// Form parsing, submission checks and the table's text: see Wire.h.
#include "server/Wire.h"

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
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == ',' || cp == '<' || cp == '>') {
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
