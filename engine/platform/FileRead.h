// FileRead: the one way the game opens a file it did not write in this run (settings, save,
// preferences, cached pictures and music, certificates): never waiting on a FIFO or a device,
// never reading past what a file of its kind can hold, and saying why a file was refused.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// What a file of each kind may weigh. The records (settings, save, preferences) are a few
// kilobytes, hand-edited ones with room to spare; a certificate bundle for the whole world is
// some 200 KB.
inline constexpr std::uint64_t kMaxRecordFileBytes = 1024 * 1024;
inline constexpr std::uint64_t kMaxCertificateFileBytes = 4 * 1024 * 1024;

// Why a file was not read. Missing and Unreadable say nothing about the file's content;
// NotRegular and TooLarge say it is not a file of the kind asked for.
enum class ReadFault { None, Missing, Unreadable, NotRegular, TooLarge };

// A regular file open for reading (non-blocking, so a FIFO in its place never stops the
// caller), with its size as it was when opened. Closed when it goes.
class ReadableFile {
 public:
  // Opens `path` and checks that it is a regular file of at most `maxBytes`.
  static ReadableFile open(const std::string& path, std::uint64_t maxBytes);
  ReadableFile(ReadableFile&& other) noexcept;
  ReadableFile& operator=(ReadableFile&& other) noexcept;
  ReadableFile(const ReadableFile&) = delete;
  ReadableFile& operator=(const ReadableFile&) = delete;
  ~ReadableFile();

  bool ok() const { return fd_ >= 0; }
  ReadFault fault() const { return fault_; }
  // The reason, with the path, for a log line; empty when the file is open.
  const std::string& why() const { return why_; }
  std::uint64_t size() const { return size_; }

  // Fills `bytes` exactly; false on an error or when the file ends first.
  bool readExactly(void* bytes, std::size_t count);
  // Up to `count` bytes; 0 at the end, -1 on an error.
  long readSome(void* bytes, std::size_t count);
  // Hands the descriptor over (for a reader that streams it); the file no longer closes it.
  int release();

 private:
  ReadableFile() = default;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  ReadFault fault_ = ReadFault::None;
  std::string why_;
};

// A whole file's content, or why there is none.
struct FileText {
  std::optional<std::string> text;
  ReadFault fault = ReadFault::None;
  std::string why;
};

// Reads the whole of a regular file of at most `maxBytes` (a file that grows past the cap
// while it is read is refused too).
FileText readFileWithin(const std::string& path, std::uint64_t maxBytes);
// The same, for a caller that only needs the text; a record-sized file unless told otherwise.
std::optional<std::string> readFile(const std::string& path, std::uint64_t maxBytes = kMaxRecordFileBytes);

}  // namespace eng
