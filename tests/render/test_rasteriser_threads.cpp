// Software GL's rasteriser threads kept one to a core when cores are few, and left free to
// move when there are spare ones.
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/RasteriserThreads.h"
#include "engine/render/window/Window.h"

using namespace eng;

// Checks the rule that assigns cores to rasteriser threads as a plain table, then its real effect
// on a live offscreen renderer. The live test narrows its own thread to two cores, creates a
// window and renderer, and reads back where each llvmpipe thread may run. The narrowing must come
// before the window exists, and the old mask must be put back afterwards because later tests run
// on the same thread.
TEST(RasteriserThreads, EachThreadGetsACoreInTurnOnlyWhenNoCoreIsToSpare) {
  struct Case {
    std::vector<int> cores;
    int threads;
    std::vector<int> expected;
  };
  // An empty result means no pinning. Cores {3, 4} with three threads wrap round to {3, 4, 3},
  // while three cores for two threads leave one spare, so the result is empty.
  const Case cases[] = {
      {{3, 4}, 2, {3, 4}},
      {{3, 4}, 3, {3, 4, 3}},
      {{5}, 1, {5}},
      {{0, 1, 2}, 2, {}},
      {{}, 2, {}},
      {{0, 1}, 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(gl::rasteriserCores(c.cores, c.threads), c.expected) << c.threads << " threads";
}

// The cores each llvmpipe thread of this process may run on.
std::vector<std::set<int>> rasteriserAffinities() {
  std::vector<std::set<int>> out;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    // If the thread has ended since the directory was listed, the open fails, the name stays empty
    // and the prefix test skips it.
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (!name.starts_with("llvmpipe-")) continue;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(std::stoi(task.path().filename().string()), sizeof set, &set) != 0) continue;
    std::set<int>& cores = out.emplace_back();
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &set)) cores.insert(c);
  }
  return out;
}

TEST(RasteriserThreads, OnTwoCoresTheRendererKeepsItsTwoRasterisersOnOneEach) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  // Takes the two lowest cores this process may use, not 0 and 1, which a container can exclude.
  std::vector<int> two;
  for (int c = 0; c < CPU_SETSIZE && two.size() < 2; ++c)
    if (CPU_ISSET(c, &allowed)) two.push_back(c);
  if (two.size() < 2) GTEST_SKIP() << "one core only";
  // Threads inherit the affinity of the thread that starts them, as on a two-core machine.
  cpu_set_t pair;
  CPU_ZERO(&pair);
  for (int c : two) CPU_SET(c, &pair);
  ASSERT_EQ(sched_setaffinity(0, sizeof pair, &pair), 0);
  setenv("LP_NUM_THREADS", "2", 1);
  WindowSettings s;
  s.width = s.height = 64;
  s.offscreen = true;
  s.vsync = false;
  auto window = Window::create(s);
  auto renderer = window ? createGlRenderer() : nullptr;
  const bool drawing = renderer != nullptr;
  // Read while the renderer still lives, because its threads can end with it.
  const auto affinities = rasteriserAffinities();
  renderer.reset();
  window.reset();
  // The full mask returns before the skips and assertions below can leave the test.
  sched_setaffinity(0, sizeof allowed, &allowed);
  if (!drawing) GTEST_SKIP() << "no OpenGL context here";
  if (affinities.empty()) GTEST_SKIP() << "not llvmpipe";
  // A set, so two threads pinned to the same core would leave one entry and fail the comparison.
  std::set<int> used;
  for (const auto& cores : affinities) {
    ASSERT_EQ(cores.size(), 1u);
    used.insert(*cores.begin());
  }
  EXPECT_EQ(used, std::set<int>(two.begin(), two.end()));
}
