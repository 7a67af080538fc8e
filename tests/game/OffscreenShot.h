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

// A screenshot's pixels, rows from the top, measured in regions given in the 540x960 layout's
// units whatever the picture's size. The test that uses it compiles stb_image in.
#include <algorithm>
#include <functional>
#include <vector>

#ifndef STBI_INCLUDE_STB_IMAGE_H  // a test that compiles stb_image in has included it already
#include <stb/stb_image.h>
#endif

// A box of the layout, in its units from the top-left corner.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Box inset(float d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
};

struct Shot {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  bool load(const std::filesystem::path& png) {
    int channels = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &channels, 4);
    if (!data) return false;
    rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
  }
  // Share of the pixels of the box that pass `test` (r, g, b).
  double share(const Box& b, const std::function<bool(int, int, int)>& test) const {
    const float k = static_cast<float>(w) / 540.0f;
    long n = 0, all = 0;
    for (int y = std::max(0, static_cast<int>(b.y0 * k)); y < std::min(h, static_cast<int>(b.y1 * k)); ++y)
      for (int x = std::max(0, static_cast<int>(b.x0 * k)); x < std::min(w, static_cast<int>(b.x1 * k)); ++x, ++all) {
        const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        n += test(p[0], p[1], p[2]);
      }
    return all ? static_cast<double>(n) / all : 0.0;
  }
  // Share of the whole picture's pixels that pass `test`: a box past every edge, clamped.
  double share(const std::function<bool(int, int, int)>& test) const { return share(Box{0, 0, 1e6f, 1e6f}, test); }
  static bool white(int r, int g, int b) { return r > 215 && g > 215 && b > 215; }
  static bool dark(int r, int g, int b) { return r + g + b < 180; }
};
