// The promotion's files: the record the game fetches at start-up and the pictures it names,
// read from the folder given as --promo-dir on every request, so a new promotion needs no restart.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zkserver {

struct Picture {
  std::string bytes;
  std::string contentType;
};

class PromoFolder {
 public:
  // An empty folder path means no promotion: the record is always empty.
  explicit PromoFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The text of "record.txt" without the line breaks at its end, or "" when there is none. A record too large to be one is
  // refused with a log line and answered as no promotion.
  std::string record() const;

  // A PNG or JPEG file directly in the folder. Names with a path, a leading dot or another
  // extension are never looked up, so a request can reach no other file.
  std::optional<Picture> picture(const std::string& name) const;

  static bool isPictureName(const std::string& name);

 private:
  std::filesystem::path folder_;
};

}  // namespace zkserver
