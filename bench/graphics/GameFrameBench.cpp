// bench_game_frame: the game's own frame — the main menu over the alley with its lane
// reflection, at 540x960 and 1080x1920 in an offscreen GL context — timed after the frame
// at --at seconds (default 13, the menu at rest).
//   LP_NUM_THREADS=2 bench_game_frame [--at S]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "app/Services.h"

int main(int argc, char** argv) {
  zk::Options options;
  options.screenshotAt = 13.0;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--at") options.screenshotAt = std::atof(argv[i + 1]);
  const auto dir = std::filesystem::temp_directory_path() / "zk_bench_game_frame";
  options.screenshotPath = (dir / "frame.png").string();
  options.benchRender = true;
  options.seed = 1;
  int status = 0;
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    options.dataDir = (dir / "data").string();
    options.width = w;
    options.height = h;
    status |= zk::runScreenshot(options);
  }
  std::filesystem::remove_all(dir);
  return status;
}
