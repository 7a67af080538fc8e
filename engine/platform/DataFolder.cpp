// DataFolder: resolving and creating the data folder, and the POSIX file primitives behind it.
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace eng {
namespace {

std::string g_override;
// The folder last created successfully, so path() does not touch the disk on every call.
std::string g_created;

std::string withoutTrailingSlashes(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string errnoText() { return std::strerror(errno); }

// Closes a descriptor on every path out of a function.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// writeFileAtomically's temporary files: the target's name, ".tmp-" and mkstemp's six letters.
constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kTempLetters = 6;
constexpr std::string_view kAsideMark = ".corrupt-";
// How many set-aside copies of one file are kept; older ones go when a new one comes.
constexpr size_t kKeptAside = 3;

bool isLeftoverTemporary(const std::string& name) {
  const auto at = name.rfind(kTempMark);
  return at != std::string::npos && at > 0 && name.size() == at + kTempMark.size() + kTempLetters;
}

// To the microsecond, so that copies made in one second still sort in the order they were made.
std::string utcStamp() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm tm{};
  gmtime_r(&now.tv_sec, &tm);
  char date[32];
  std::strftime(date, sizeof date, "%Y%m%dT%H%M%S", &tm);
  // tv_nsec is below 1e9, so the microseconds are six digits.
  char micro[8];
  std::snprintf(micro, sizeof micro, "%06d", static_cast<int>(now.tv_nsec / 1000 % 1000000));
  return std::string(date) + "." + micro + "Z";
}

std::string parentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

std::string DataFolder::defaultPath() {
  // Relative XDG paths are to be ignored, so only an absolute one counts.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return withoutTrailingSlashes(xdg) + "/zirkalo";
  return homeFolder() + "/.local/share/zirkalo";
}

bool isPlainFileName(std::string_view name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::string cacheFolder() {
  if (std::string set = Settings::text("cache_dir", ""); !set.empty()) return withoutTrailingSlashes(set);
  // Relative XDG paths are to be ignored, so only an absolute one counts.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
    return withoutTrailingSlashes(xdg) + "/zirkalo";
  return homeFolder() + "/.cache/zirkalo";
}

void DataFolder::set(std::string dir) { g_override = withoutTrailingSlashes(std::move(dir)); }

std::string DataFolder::path() {
  const std::string folder = g_override.empty() ? defaultPath() : g_override;
  if (folder == g_created) return folder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    log::error("Data folder " + folder + " can't be created: " +
               (ec ? ec.message() : std::string("a file of that name is in the way")));
  } else {
    g_created = folder;
    removeLeftoverTemporaries(folder);
  }
  return folder;
}

std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view bytes) {
  std::string tmp = path + ".tmp-XXXXXX";
  Fd out{::mkostemp(tmp.data(), O_CLOEXEC)};
  if (out.fd < 0) return "can't create a temporary file for " + path + ": " + errnoText();

  const auto fail = [&](const std::string& what) -> std::optional<std::string> {
    const std::string text = what + " " + path + ": " + errnoText();
    ::unlink(tmp.c_str());
    return text;
  };
  // mkstemp makes the file private; the data folder's files are ordinary user files.
  if (::fchmod(out.fd, 0644) != 0) return fail("can't set the mode of the temporary file for");
  if (!writeAll(out.fd, bytes)) return fail("can't write");
  if (::fsync(out.fd) != 0) return fail("can't flush");
  const int fd = out.fd;
  out.fd = -1;
  if (::close(fd) != 0) return fail("can't close the temporary file for");
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("can't replace");

  // The rename itself lives in the folder's entry table; flushing the folder makes it survive
  // a power cut. Failing to do so does not undo the write, so it is not an error.
  if (Fd dir{::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY)}; dir.fd >= 0) ::fsync(dir.fd);
  return std::nullopt;
}

std::optional<std::string> readFile(const std::string& path) {
  // Non-blocking, so that opening a FIFO returns at once; it is then refused as not regular.
  Fd in{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (in.fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string text;
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(in.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  return text;
}

std::optional<std::string> setAside(const std::string& path) {
  const std::string stem = path + std::string(kAsideMark) + utcStamp();
  std::string kept = stem;
  std::error_code ec;
  for (int n = 2; std::filesystem::symlink_status(kept, ec).type() != std::filesystem::file_type::not_found; ++n)
    kept = stem + "-" + std::to_string(n);
  if (::rename(path.c_str(), kept.c_str()) != 0) {
    log::error("Can't move " + path + " aside to " + kept + ": " + errnoText());
    return std::nullopt;
  }
  // The stamps sort by time; only regular files are ever removed.
  const std::string prefix = path.substr(path.find_last_of('/') + 1) + std::string(kAsideMark);
  std::vector<std::filesystem::path> copies;
  for (const auto& e : std::filesystem::directory_iterator(parentOf(path), ec))
    if (e.path().filename().string().starts_with(prefix) && e.is_regular_file(ec)) copies.push_back(e.path());
  std::sort(copies.begin(), copies.end());
  for (size_t i = 0; i + kKeptAside < copies.size(); ++i) std::filesystem::remove(copies[i], ec);
  return kept;
}

void removeLeftoverTemporaries(const std::string& folder) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    if (!isLeftoverTemporary(e.path().filename().string()) || !e.is_regular_file(ec)) continue;
    if (std::filesystem::remove(e.path(), ec))
      log::info("Removed " + e.path().string() + ", left by a write that was cut short");
  }
}

}  // namespace eng
