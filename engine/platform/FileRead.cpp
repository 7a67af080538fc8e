// FileRead: the open-check-read sequence behind every reader of outside files.
#include "engine/platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace eng {

// The checks run with fstat on the descriptor already open, not on the path, so the file examined
// is the one later read even if the name is replaced in between.
ReadableFile ReadableFile::open(const std::string& path, std::uint64_t maxBytes) {
  ReadableFile f;
  // Non-blocking, so that opening a FIFO returns at once; it is then refused as not regular.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // ENOENT also covers a missing parent folder or a dangling symlink; a file that exists but is
    // denied counts as Unreadable.
    f.fault_ = errno == ENOENT ? ReadFault::Missing : ReadFault::Unreadable;
    f.why_ = path + " can't be opened: " + std::strerror(errno);
    return f;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    f.fault_ = ReadFault::Unreadable;
    f.why_ = path + " can't be examined: " + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    f.fault_ = ReadFault::NotRegular;
    // A size equal to maxBytes passes: with a limit of 32, 32 bytes open and 33 are refused.
    f.why_ = path + " is not a regular file";
  } else if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    f.fault_ = ReadFault::TooLarge;
    f.why_ = path + " is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
             " such a file can hold";
  } else {
    f.fd_ = fd;
    f.size_ = static_cast<std::uint64_t>(st.st_size);
    return f;
  }
  ::close(fd);
  return f;
}

// The source is left with -1, so just one of the two destructors closes the descriptor.
ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), fault_(other.fault_), why_(std::move(other.why_)) {}

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    fault_ = other.fault_;
    why_ = std::move(other.why_);
  }
  return *this;
}

ReadableFile::~ReadableFile() {
  if (fd_ >= 0) ::close(fd_);
}

// May return fewer bytes than asked; 0 means end of file, and -1 leaves errno for the caller's
// message.
long ReadableFile::readSome(void* bytes, std::size_t count) {
  if (fd_ < 0) return -1;
  for (;;) {
    const ssize_t n = ::read(fd_, bytes, count);
    if (n >= 0) return static_cast<long>(n);
    if (errno != EINTR) return -1;
  }
}

// A file that ends early fails just like a read error, with the bytes already read left in the
// buffer.
bool ReadableFile::readExactly(void* bytes, std::size_t count) {
  auto* at = static_cast<char*>(bytes);
  while (count > 0) {
    const long n = readSome(at, count);
    if (n <= 0) return false;
    at += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

// The caller must close the returned descriptor; later reads through this object give -1.
int ReadableFile::release() { return std::exchange(fd_, -1); }

FileText readFileWithin(const std::string& path, std::uint64_t maxBytes) {
  FileText out;
  ReadableFile in = ReadableFile::open(path, maxBytes);
  if (!in.ok()) {
    out.fault = in.fault();
    out.why = in.why();
    return out;
  }
  std::string text;
  // The reservation can't exceed maxBytes, since open() refused anything larger.
  text.reserve(static_cast<std::size_t>(in.size()));
  char buf[16384];
  for (;;) {
    const long n = in.readSome(buf, sizeof buf);
    if (n < 0) {
      out.fault = ReadFault::Unreadable;
      out.why = path + " can't be read: " + std::strerror(errno);
      return out;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    // The size from open() is a snapshot, so a file still being appended to is caught here, at
    // most one buffer past the limit.
    if (text.size() > maxBytes) {
      out.fault = ReadFault::TooLarge;
      out.why = path + " grew past the " + std::to_string(maxBytes) + " bytes such a file can hold";
      return out;
    }
  }
  out.text = std::move(text);
  return out;
}

std::optional<std::string> readFile(const std::string& path, std::uint64_t maxBytes) {
  // An empty file gives an empty string, not nullopt; the fault and its reason are dropped.
  return readFileWithin(path, maxBytes).text;
}

}  // namespace eng
