// DataFolder: resolving, creating and locking the data folder, and the POSIX file primitives
// behind it.
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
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

#include "engine/core/Log.h"
#include "engine/platform/FileRead.h"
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
  char date[32], out[64];
  std::strftime(date, sizeof date, "%Y%m%dT%H%M%S", &tm);
  std::snprintf(out, sizeof out, "%s.%06ldZ", date, now.tv_nsec / 1000);
  return out;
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
  }
  return folder;
}

namespace {

// A folder this process holds the lock of, and the descriptor that holds it. A forked child
// shares the descriptor but is another process: it holds nothing until it locks for itself
// (closing its copy leaves the parent's lock in place).
struct HeldLock {
  std::string folder;
  int fd = -1;
  pid_t owner = 0;
  bool holds(const std::string& f) const { return fd >= 0 && folder == f && owner == ::getpid(); }
  void release() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    folder.clear();
  }
};

HeldLock g_dataLock, g_cacheLock;

enum class Locked { Yes, ByAnother, Impossible };

// Takes `folder`'s lock into `held`; `why` says what went wrong otherwise.
Locked lockFolder(HeldLock& held, const std::string& folder, std::string& why) {
  if (held.holds(folder)) return Locked::Yes;
  held.release();
  const std::string file = folder + "/" + std::string(DataFolder::kLockFileName);
  // A read-only lock file still locks; only the process id is then not written.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = fd < 0 ? file + " can't be opened: " + errnoText() : file + " is not a regular file";
    if (fd >= 0) ::close(fd);
    return Locked::Impossible;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool taken = errno == EWOULDBLOCK;
    why = file + " can't be locked: " + errnoText();
    ::close(fd);
    return taken ? Locked::ByAnother : Locked::Impossible;
  }
  // Who holds it, for the line a second start prints.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    (void)written;  // the lock holds without the note
  }
  held.folder = folder;
  held.fd = fd;
  held.owner = ::getpid();
  return Locked::Yes;
}

}  // namespace

std::optional<std::string> DataFolder::claim() {
  const std::string folder = path();
  const bool fresh = !g_dataLock.holds(folder);
  std::string why;
  switch (lockFolder(g_dataLock, folder, why)) {
    case Locked::ByAnother: {
      std::string holder;
      const auto note = readFile(folder + "/" + std::string(kLockFileName), 32);
      if (note && !note->empty() && note->find_first_not_of("0123456789\n") == std::string::npos)
        holder = " (process " + note->substr(0, note->find('\n')) + ")";
      return "Another copy of the game is already running on the data folder " + folder + holder +
             "; quit it first, or start this one with another --data-dir";
    }
    case Locked::Impossible:
      log::error("The data folder can't be locked (" + why +
                 "); another copy of the game could use it at the same time, and leftover temporary files stay");
      return std::nullopt;
    case Locked::Yes:
      break;
  }
  if (!fresh) return std::nullopt;
  removeLeftoverTemporaries(folder);
  // Games on other data folders may share the cache; only the one that holds it sweeps it. It
  // is held from the start, made if need be, so a game that starts later never sweeps away
  // what this one is writing there.
  const std::string cache = cacheFolder();
  std::error_code ec;
  std::filesystem::create_directories(cache, ec);
  if (lockFolder(g_cacheLock, cache, why) == Locked::Yes) removeLeftoverTemporaries(cache, 1);
  return std::nullopt;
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
  return kept;
}

void removeLeftoverTemporaries(const std::string& folder, int depth) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    if (depth > 0 && e.is_directory(ec) && !e.is_symlink(ec)) {
      removeLeftoverTemporaries(e.path().string(), depth - 1);
      continue;
    }
    if (!isLeftoverTemporary(e.path().filename().string()) || !e.is_regular_file(ec)) continue;
    if (std::filesystem::remove(e.path(), ec))
      log::info("Removed " + e.path().string() + ", left by a write that was cut short");
  }
}

}  // namespace eng
