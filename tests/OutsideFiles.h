// OutsideFiles: the files a player's machine can put where the game expects its own — a FIFO,
// a huge sparse file, a file the game's user may not open — and the checks that go with them.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace zktest {

inline constexpr std::uint64_t kFourGiB = std::uint64_t{1} << 32;

// `head` followed by a hole up to `bytes`: gigabytes that take no room on disk.
inline void writeSparse(const std::string& path, const std::string& head, std::uint64_t bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(bytes)), 0);
  ::close(fd);
}

// Runs `read`, which is handed the FIFO at `fifo`, and answers whether it came back by itself.
// A reader that waits on the FIFO is released (a writer opens and closes it) so the test ends.
inline bool returnsWithoutWaitingOn(const std::string& fifo, const std::function<void()>& read) {
  std::promise<void> done;
  auto finished = done.get_future();
  std::thread reader([&] {
    read();
    done.set_value();
  });
  const bool byItself = finished.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  while (finished.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    const int w = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (w >= 0) ::close(w);
  }
  reader.join();
  return byItself;
}

// Runs `check` in a child process as a user who is not root (root opens any file whatever its
// mode), and gives back what it reported: empty when every check held.
inline std::string asUnprivileged(const std::function<std::string()>& check) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    std::string said = (::getuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0)) ? check() : "can't drop root";
    if (said.empty()) said = "ok";
    const ssize_t n = ::write(out[1], said.data(), said.size());
    (void)n;
    ::_exit(0);
  }
  ::close(out[1]);
  std::string said;
  char buf[512];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return said == "ok" ? "" : said.empty() ? "the child said nothing" : said;
}

}  // namespace zktest
