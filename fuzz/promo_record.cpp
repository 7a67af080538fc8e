// Fuzz target: the promotion record. Whatever a server sends, splitting it never crashes, the
// fields joined by "," give back the body without its closing line breaks, and the picture's
// address keeps no "http:" to fetch in the clear.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Scripts/_Common/PromoRecord.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  const auto fields = SplitPromoRecord(body);
  if (fields.empty()) {
    ZK_FUZZ_CHECK(body.find_first_not_of(" \t\r\n\v\f") == std::string::npos);
    return 0;
  }
  std::string joined;
  for (std::size_t i = 0; i < fields.size(); ++i) joined += (i ? "," : "") + fields[i];
  ZK_FUZZ_CHECK(joined == body.substr(0, body.find_last_not_of("\r\n") + 1));
  ZK_FUZZ_CHECK(SplitPromoRecord(joined + "\n") == fields);
  ZK_FUZZ_CHECK(PromoPictureUrl(fields[0]).find("http:") == std::string::npos);
  return 0;
}
