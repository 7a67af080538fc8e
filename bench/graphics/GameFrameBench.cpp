// bench_game_frame: the game's own frame at 540x960 and 1080x1920 in an offscreen GL
// context, timed after the frame at --at seconds: by default the built-in player's first
// ball rolling down the lane (reflection on, HUD shown) at 18 s; with --menu the main menu
// at rest at 13 s; --msaa N draws the 3D views with N samples a pixel instead of the
// renderer's own choice. In play it then times the player's next --throws N throws (4 by
// default) frame by frame, release to booking: median, 95th and 99th percentile, the worst
// frame, against the clear-and-swap loop. On a two-core machine, pin it: taskset -c 0,1.
//   LP_NUM_THREADS=2 taskset -c 0,1 bench_game_frame [--menu] [--at S] [--msaa N] [--throws N]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "app/Services.h"

int main(int argc, char** argv) {
  zk::Options options;
  options.autoplayMode = "tenpin";
  options.screenshotAt = 18.0;
  options.seed = 4;
  options.benchThrows = 4;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--menu") {
      options.autoplayMode.clear();
      options.screenshotAt = 13.0;
    } else if (a == "--at" && i + 1 < argc) {
      options.screenshotAt = std::atof(argv[++i]);
    } else if (a == "--throws" && i + 1 < argc) {
      options.benchThrows = std::atoi(argv[++i]);
    } else if (a == "--msaa" && i + 1 < argc) {
      options.msaa = std::atoi(argv[++i]);
    }
  }
  const auto dir = std::filesystem::temp_directory_path() / "zk_bench_game_frame";
  options.screenshotPath = (dir / "frame.png").string();
  options.benchRender = true;
  int status = 0;
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A folder of its own for each size: the game remembers the data folder it has made.
    options.dataDir = (dir / ("data-" + std::to_string(w))).string();
    options.width = w;
    options.height = h;
    status |= zk::runScreenshot(options);
  }
  std::filesystem::remove_all(dir);
  return status;
}
