// Fuzz target: the leaderboard server's reading of a submission. Whatever the body holds,
// parsing never crashes; a submission it accepts must come back from the table's text as the
// game reads it (three comma-separated fields, one line), and a count must print as it parsed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "server/PromoFolder.h"
#include "server/Wire.h"

namespace {

std::vector<std::string> splitFields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    fields.emplace_back(line.substr(start, comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);

  if (const auto count = zkserver::parseCount(body)) {
    ZK_FUZZ_CHECK(*count >= 0 && *count <= 2147483647);
    ZK_FUZZ_CHECK(std::stoll(std::string(body)) == *count);
  }
  if (zkserver::PromoFolder::isPictureName(std::string(body))) {
    ZK_FUZZ_CHECK(body.find('/') == std::string_view::npos && body.front() != '.');
  }

  std::string error;
  const auto fields = zkserver::parseForm(body, error);
  if (!fields) return 0;
  const auto check = zkserver::checkSubmission(*fields, "zirkalo-local-key19");
  if (check.status != 200) {
    ZK_FUZZ_CHECK(!check.error.empty());
    ZK_FUZZ_CHECK(check.error.find("zirkalo-local-key19") == std::string::npos);
    return 0;
  }
  const zkserver::Submission& s = check.submission;
  const std::string table = zkserver::formatTable({{s.playerId, s.name, s.strikes}});
  const std::string first = table.substr(0, table.find('\n'));
  const auto read = splitFields(first);
  ZK_FUZZ_CHECK(read.size() == 3);
  ZK_FUZZ_CHECK(read[0] == s.playerId && read[1] == s.name && read[2] == std::to_string(s.strikes));
  std::size_t lines = 0;
  for (char c : table) lines += c == '\n';
  ZK_FUZZ_CHECK(lines == zkserver::kTableRows);
  return 0;
}
