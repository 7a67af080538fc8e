// Reading the promotion's record and pictures: see PromoFolder.h.
#include "server/PromoFolder.h"

#include <cstdio>
#include <fstream>

namespace zkserver {
namespace {

constexpr std::uintmax_t kMaxRecordBytes = 4096;
// The game refuses pictures above 8 MB.
constexpr std::uintmax_t kMaxPictureBytes = 8u << 20;

// Takes what follows the last dot and lowers ASCII letters only: "a.b.PNG" gives "png". A name
// with no dot, or ending in one, gives "".
std::string lowerExtension(const std::string& name) {
  const auto dot = name.rfind('.');
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext;
}

// A missing path or a folder gives nullopt without a log line. The limit itself is allowed: with
// 4096, a file of 4096 bytes is read and one of 4097 is refused.
std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::uintmax_t limit) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > limit) {
    std::fprintf(stderr, "zirkalo-server: %s is larger than %ju bytes, not served\n", path.c_str(), limit);
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes(size, '\0');
  // Reading fewer bytes than size counts as failure, so a file that shrinks after it was measured
  // is not served padded with zeros.
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
    std::fprintf(stderr, "zirkalo-server: cannot read %s\n", path.c_str());
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::string PromoFolder::record() const {
  if (folder_.empty()) return "";
  // Without the line end an editor leaves after the last line: a game that reads the record
  // as it comes would take it as part of the link.
  std::string text = readSmallFile(folder_ / "record.txt", kMaxRecordBytes).value_or("");
  text.erase(text.find_last_not_of("\r\n") + 1);
  return text;
}

bool PromoFolder::isPictureName(const std::string& name) {
  // The empty test must come first, since front() needs a character. The leading dot rule also
  // turns away "..".
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  for (char c : name) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                    c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  const std::string ext = lowerExtension(name);
  return ext == "png" || ext == "jpg" || ext == "jpeg";
}

std::optional<Picture> PromoFolder::picture(const std::string& name) const {
  // The name is checked before it is joined to folder_; without a slash in it, it stays a single
  // path component.
  if (folder_.empty() || !isPictureName(name)) return std::nullopt;
  auto bytes = readSmallFile(folder_ / name, kMaxPictureBytes);
  if (!bytes) return std::nullopt;
  // isPictureName has let through only png, jpg and jpeg, so whatever is not png here is JPEG.
  return Picture{std::move(*bytes), lowerExtension(name) == "png" ? "image/png" : "image/jpeg"};
}

}  // namespace zkserver
