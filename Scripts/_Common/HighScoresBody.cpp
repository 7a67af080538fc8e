// HighScoresBody: splitting the answer into its 25 rows, all or nothing.
#include "Scripts/_Common/HighScoresBody.h"

#include <charconv>

namespace {

// Cuts the text of a leaderboard answer into a fixed table of rows, or yields nothing at all.
// ParseHighScores trims the body, splits it at newlines and each line at commas, and has
// ParseCount check the last row's count; one misfit discards the whole table. DescribeAnswer
// stands apart and turns a body into short, printable text for the log.
std::string_view trim(std::string_view s) {
  constexpr std::string_view space = " \t\r\n\v\f";
  const auto first = s.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(space) - first + 1);
}

}  // namespace

// The end check makes the number fill the text: "250" gives 250, while "250 ", "+5", "2x" and a
// value too large for int give nullopt. A minus sign is accepted.
std::optional<int> ParseCount(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

std::optional<HighScoresTable> ParseHighScores(std::string_view body) {
  body = trim(body);
  if (body.empty()) return std::nullopt;
  HighScoresTable table;
  std::size_t row = 0;
  // The row number rises only after a newline was found, so at the break it is the last line's
  // index: 25 lines leave 24.
  for (std::size_t start = 0;; ++row) {
    const std::size_t end = body.find('\n', start);
    const std::string_view line = body.substr(start, end == std::string_view::npos ? end : end - start);
    // A 26th line is turned down here, before table[25] could be written.
    if (row >= table.size()) return std::nullopt;
    std::size_t from = 0;
    for (std::size_t field = 0; field < 3; ++field) {
      const std::size_t comma = line.find(',', from);
      if (comma == std::string_view::npos && field < 2) return std::nullopt;
      // The third field also stops at a comma, so "7,Ann,250,x" stores "250" and drops the rest.
      table[row][field] = std::string(line.substr(from, comma == std::string_view::npos ? comma : comma - from));
      from = comma + 1;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Only the last row's count is checked here. GetHighScores relies on that when it dereferences
  // ParseCount without a test.
  if (row != table.size() - 1 || !ParseCount(table.back()[2])) return std::nullopt;
  return table;
}

std::string DescribeAnswer(std::string_view body) {
  constexpr std::size_t kShown = 64;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = std::to_string(body.size()) + " bytes \"";
  // Read as unsigned, so a byte of 0x80 or more fails the printable test and gives a valid index
  // into kHex; a newline comes out as \x0a.
  for (unsigned char c : body.substr(0, kShown)) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F && c != '"') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  out += body.size() > kShown ? "\"..." : "\"";
  return out;
}
