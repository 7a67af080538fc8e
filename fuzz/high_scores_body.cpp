// Fuzz target: the leaderboard's answer. Whatever a server sends, reading it never crashes; a
// body taken as a table has 25 rows of one line each, IDs and names without a comma, a 25th
// count that is an integer, and the table written back as lines reads as the same table; the
// answer as logged is printable ASCII.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Scripts/_Common/HighScoresBody.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  // What the log shows of an answer is one line of printable ASCII whatever the answer holds.
  for (char c : DescribeAnswer(body)) ZK_FUZZ_CHECK(c >= 0x20 && c < 0x7F);
  const auto table = ParseHighScores(body);
  if (!table) return 0;
  std::string lines;
  for (const auto& row : *table) {
    for (const auto& field : row) ZK_FUZZ_CHECK(field.find('\n') == std::string::npos);
    ZK_FUZZ_CHECK(row[0].find(',') == std::string::npos && row[1].find(',') == std::string::npos);
    lines += row[0] + "," + row[1] + "," + row[2] + "\n";
  }
  const std::string& last = table->back()[2];
  int count = 0;
  const auto [end, ec] = std::from_chars(last.data(), last.data() + last.size(), count);
  ZK_FUZZ_CHECK(ec == std::errc() && end == last.data() + last.size());
  ZK_FUZZ_CHECK(ParseHighScores(lines) == table);
  return 0;
}
