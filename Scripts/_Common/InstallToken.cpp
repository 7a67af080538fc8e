// InstallToken: see InstallToken.h.
#include "Scripts/_Common/InstallToken.h"

#include <sys/random.h>

#include <filesystem>
#include <system_error>

#include "Scripts/_Common/OVUtils.h"
#include "engine/platform/DataFolder.h"

namespace InstallToken {
namespace {

constexpr const char* kFileName = "/install-token";

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// From the kernel's generator, never the game's seeded one: a seed would make it guessable,
// and drawing from the game's generator would change every seeded game after it.
std::optional<std::string> Make() {
  unsigned char bytes[kChars / 2];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n <= 0) return std::nullopt;
    got += static_cast<std::size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    token += kHex[b >> 4];
    token += kHex[b & 15];
  }
  return token;
}

}  // namespace

std::optional<std::string> Parse(std::string_view text) {
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (text.size() != kChars) return std::nullopt;
  for (char c : text)
    if (!isHex(c)) return std::nullopt;
  return std::string(text);
}

std::optional<std::string> Get() {
  // Read once per data folder: a run (or a test) may move to another.
  static std::optional<std::string> cached;
  static std::string readFrom;
  const std::string path = eng::DataFolder::path() + kFileName;
  if (path == readFrom) return cached;
  readFrom = path;
  cached.reset();
  std::error_code ec;
  if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found) {
    const auto text = eng::readFile(path);
    cached = text ? Parse(*text) : std::nullopt;
    if (!cached)
      OVUtils::DebugLog("The install token file " + path + " cannot be read; scores go without it, and it is not written over",
                        LogType::Error);
    return cached;
  }
  auto made = Make();
  if (!made) {
    OVUtils::DebugLog("No random source for an install token; scores go without one", LogType::Error);
    return cached;
  }
  if (const auto error = eng::writeFileAtomically(path, *made + "\n")) {
    OVUtils::DebugLog("The install token cannot be kept, " + *error + "; scores go without one", LogType::Error);
    return cached;
  }
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
  cached = std::move(made);
  return cached;
}

}  // namespace InstallToken
