// PromoRecord: the record's fields and the picture's address.
#include "Scripts/_Common/PromoRecord.h"

namespace {

// Splits a promotion record at its commas and moves picture addresses to https.
bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

}  // namespace

std::vector<std::string> SplitPromoRecord(const std::string& text) {
  std::vector<std::string> fields;
  if (blank(text)) return fields;
  // The line end every editor puts after the last line is not part of the last field: kept,
  // it made the link unopenable, and a one-field record's picture address unfetchable.
  const std::string body = text.substr(0, text.find_last_not_of("\r\n") + 1);
  for (std::size_t start = 0;;) {
    const std::size_t comma = body.find(',', start);
    fields.push_back(body.substr(start, comma == std::string::npos ? comma : comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

std::string PromoPictureUrl(std::string address) {
  // The search resumes 6 characters on, just past the inserted "https:".
  for (std::size_t at = address.find("http:"); at != std::string::npos; at = address.find("http:", at + 6))
    address.replace(at, 5, "https:");
  return address;
}
