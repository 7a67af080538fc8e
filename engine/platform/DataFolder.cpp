// DataFolder: resolving and creating the data folder, and the POSIX file primitives behind it.
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {

std::string g_override;
// The folder last created successfully, so path() does not touch the disk on every call.
std::string g_created;

std::string withoutTrailingSlashes(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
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

std::string parentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::string DataFolder::defaultPath() {
  // Relative XDG paths are to be ignored, so only an absolute one counts.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return withoutTrailingSlashes(xdg) + "/zirkalo";
  return homeFolder() + "/.local/share/zirkalo";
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
  Fd in{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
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

}  // namespace eng
