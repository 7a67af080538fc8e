// The options of a game run drawn offscreen for a test that looks at a screen: the picture
// goes to the build folder, to be looked at, and the test's own hooks end the run.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Options.h"

inline zk::Options offscreenShot(const std::filesystem::path& dataDir, const std::string& file) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  const std::filesystem::path png = std::filesystem::path(ZK_BINARY_DIR) / file;
  std::filesystem::remove(png);
  zk::Options o;
  o.dataDir = dataDir.string();
  o.seed = 3;
  o.noAds = true;  // the screen itself, with no consent question over it
  o.screenshotPath = png.string();
  o.screenshotAt = 600.0;  // far past anything shown: the hooks quit first
  return o;
}
