// RasteriserThreads: finding llvmpipe's threads in /proc and keeping each on its core.
#include "engine/render/gl/RasteriserThreads.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace eng::gl {
namespace {

// Pins llvmpipe's rasteriser threads to cores by reading thread names from /proc and setting each
// thread's affinity. keepRasteriserThreadsApart pairs the threads, sorted by index, with the list
// from rasteriserCores. Only threads that already exist are found, so it has to run after the
// driver has started them.
constexpr std::string_view kThreadPrefix = "llvmpipe-";

// An empty list, the result when the affinity cannot be read, makes rasteriserCores return
// nothing, so no thread is pinned.
std::vector<int> allowedCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cores;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return cores;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) cores.push_back(c);
  return cores;
}

// This process's rasteriser threads as (rasteriser index, thread id), by index.
std::vector<std::pair<int, pid_t>> rasteriserThreads() {
  std::vector<std::pair<int, pid_t>> found;
  std::error_code ec;
  // With ec given, a directory that cannot be opened yields an empty loop instead of an exception.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (!name.starts_with(kThreadPrefix)) continue;
    int index = 0;
    const char* digits = name.data() + kThreadPrefix.size();
    if (std::from_chars(digits, name.data() + name.size(), index).ec != std::errc{}) continue;
    found.emplace_back(index, static_cast<pid_t>(std::stol(task.path().filename().string())));
  }
  // Sorting is by number, so index 10 follows 2.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

// Cores {0, 2} with 4 threads give {0, 2, 0, 2}; 4 cores with 2 threads give an empty list.
std::vector<int> rasteriserCores(const std::vector<int>& cores, int threads) {
  std::vector<int> out;
  if (cores.empty() || static_cast<int>(cores.size()) > threads) return out;
  for (int i = 0; i < threads; ++i) out.push_back(cores[static_cast<size_t>(i) % cores.size()]);
  return out;
}

int keepRasteriserThreadsApart() {
  const auto threads = rasteriserThreads();
  const std::vector<int> cores = rasteriserCores(allowedCores(), static_cast<int>(threads.size()));
  int kept = 0;
  std::string where;
  // cores is either empty or as long as threads, so i is valid in both.
  for (size_t i = 0; i < cores.size(); ++i) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cores[i], &one);
    if (sched_setaffinity(threads[i].second, sizeof one, &one) != 0) continue;
    ++kept;
    where += (where.empty() ? "" : ", ") + std::to_string(cores[i]);
  }
  if (kept > 0) log::info("GlRenderer: " + std::to_string(kept) + " rasteriser threads kept on cores " + where);
  return kept;
}

}  // namespace eng::gl
