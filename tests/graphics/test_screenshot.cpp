// The real game binary renders frames offscreen: the main menu's orange and blue buttons
// over the alley, and a ball rolling down the wooden lane in a game.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Png {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  // Share of pixels within `tol` of the colour on every channel.
  double share(int r, int g, int b, int tol = 24) const {
    long n = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
      n += std::abs(rgba[i] - r) <= tol && std::abs(rgba[i + 1] - g) <= tol && std::abs(rgba[i + 2] - b) <= tol;
    return static_cast<double>(n) / (static_cast<double>(w) * h);
  }
  template <class Pred>
  double shareWhere(Pred pred) const {
    long n = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) n += pred(rgba[i], rgba[i + 1], rgba[i + 2]);
    return static_cast<double>(n) / (static_cast<double>(w) * h);
  }
};

// Runs the game binary for one screenshot; false, with the run's output reported, when it drew
// no picture.
bool shoot(const std::string& args, Png& img, const std::string& env = "") {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("zk_shot_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path png = dir / "shot.png", log = dir / "log.txt";
  const std::string cmd = env + " SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 '" + std::string(ZK_BINARY_DIR) +
                          "/zirkalo' " + args + " --screenshot '" + png.string() + "' --data-dir '" +
                          (dir / "data").string() + "' > '" + log.string() + "' 2>&1";
  const int status = std::system(cmd.c_str());
  std::stringstream out;
  out << std::ifstream(log).rdbuf();
  EXPECT_EQ(status, 0) << out.str();
  int channels = 0;
  unsigned char* data = stbi_load(png.string().c_str(), &img.w, &img.h, &channels, 4);
  fs::remove_all(dir);
  if (!data) return false;
  img.rgba.assign(data, data + static_cast<std::size_t>(img.w) * img.h * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace

TEST(Screenshot, TheMainMenuAtThirteenSeconds) {
  Png img;
  ASSERT_TRUE(shoot("--at 13 --no-ads", img)) << "no picture";
  ASSERT_FALSE(img.rgba.empty());
  EXPECT_EQ(img.w, 540);
  EXPECT_EQ(img.h, 960);
  // Three orange buttons (#FF8A1E) and the blue one (#2FB4FF), tinted white sprites.
  EXPECT_GT(img.share(0xFF, 0x8A, 0x1E), 0.08);
  EXPECT_GT(img.share(0x2F, 0xB4, 0xFF), 0.02);
  // The alley behind them: no colour covers most of the picture.
  EXPECT_LT(img.share(img.rgba[0], img.rgba[1], img.rgba[2], 8), 0.5);
}

TEST(Screenshot, ASecondStartReadsTheTexturesTheFirstPaintedAndDrawsTheSameFrame) {
  namespace fs = std::filesystem;
  const fs::path cache = fs::temp_directory_path() / ("zk_shot_cache_" + std::to_string(::getpid()));
  fs::remove_all(cache);
  const std::string env = "ZIRKALO_CACHE_DIR='" + cache.string() + "'";
  Png first, second;
  ASSERT_TRUE(shoot("--at 13 --no-ads", first, env)) << "no picture";
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(cache / "textures")) files += e.path().extension() == ".zkimg";
  EXPECT_GT(files, 10u);
  ASSERT_TRUE(shoot("--at 13 --no-ads", second, env));
  EXPECT_TRUE(first.rgba == second.rgba);
  fs::remove_all(cache);
}

TEST(Screenshot, ABallRollingDownTheLaneInAGame) {
  // The built-in player's second ball of the first frame is on its way to the last pin.
  Png img;
  ASSERT_TRUE(shoot("--autoplay tenpin --seed 4 --at 25.3", img)) << "no picture";
  ASSERT_FALSE(img.rgba.empty());
  // The menus are gone and the wooden lane fills much of the view.
  EXPECT_LT(img.share(0xFF, 0x8A, 0x1E), 0.02);
  EXPECT_GT(img.shareWhere([](int r, int g, int b) { return r > g && g > b && r - b > 50 && r > 120; }), 0.35);
  EXPECT_LT(img.share(img.rgba[0], img.rgba[1], img.rgba[2], 8), 0.5);
}
