// Textures kept on disk between runs: what a later start reads is byte for byte what the
// painters make, it is read instead of painted, and a bad or foreign file is painted again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/graphics/ImageCache.h"

using namespace content;

namespace {

class TextureCache : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("zk-texture-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    keepTexturesIn(dir_.string());
  }
  void TearDown() override {
    keepTexturesIn("");
    std::filesystem::remove_all(dir_);
  }
  std::string fileOf(std::string_view name) const { return eng::ImageCache(dir_.string()).pathOf(name); }
  std::filesystem::path dir_;
};

}  // namespace

TEST_F(TextureCache, EveryTextureReadBackIsTheOnePainted) {
  for (std::string_view name : textureNames()) {
    const eng::Image painted = takeTexture(name);  // painted, and stored
    ASSERT_TRUE(std::filesystem::exists(fileOf(name))) << name;
    const size_t before = texturesMade();
    const eng::Image read = takeTexture(name);
    EXPECT_EQ(texturesMade(), before) << name << " was painted again";
    EXPECT_EQ(read.width, painted.width) << name;
    EXPECT_EQ(read.height, painted.height) << name;
    EXPECT_TRUE(read.rgba == painted.rgba) << name;
    // The catalogue's own copy is painted without the disk: the same bytes.
    EXPECT_TRUE(texture(name).rgba == painted.rgba) << name;
  }
}

TEST_F(TextureCache, ABadOrForeignFileIsPaintedAgainAndReplaced) {
  const eng::Image fresh = takeTexture("wood");
  const std::string path = fileOf("wood");
  const auto size = std::filesystem::file_size(path);
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"cut short", [&] { std::filesystem::resize_file(path, size / 2); }},
      {"a pixel changed",
       [&] {
         std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(static_cast<std::streamoff>(size - 7));
         f.put('\x5a');
       }},
      {"another version's", [&] { eng::ImageCache(dir_.string()).store("wood", 99, fresh); }},
      {"not ours", [&] { std::ofstream(path, std::ios::binary | std::ios::trunc) << "GIF89a"; }},
  };
  for (const Case& c : cases) {
    c.spoil();
    const size_t before = texturesMade();
    eng::LogCapture log;
    const eng::Image again = takeTexture("wood");
    EXPECT_EQ(texturesMade(), before + 1) << c.what;
    EXPECT_TRUE(again.rgba == fresh.rgba) << c.what;
    EXPECT_TRUE(log.contains("refused")) << c.what << ": " << log.text();
    EXPECT_EQ(std::filesystem::file_size(path), size) << c.what;  // rewritten whole
    EXPECT_EQ(texturesMade(), before + 1) << c.what;
    takeTexture("wood");
    EXPECT_EQ(texturesMade(), before + 1) << c.what << ": the rewritten file is read";
  }
}

// The layout measures sprites that may never be drawn: measuring keeps no picture in memory,
// and the upload that may follow reads the one stored instead of painting it again.
TEST_F(TextureCache, ASpriteMeasuredAndThenUploadedIsPaintedOnce) {
  const size_t before = texturesMade();
  const glm::ivec2 size = textureSize("medal1");
  EXPECT_EQ(texturesMade(), before + 1);
  const eng::Image image = takeTexture("medal1");
  EXPECT_EQ(texturesMade(), before + 1);
  EXPECT_EQ(glm::ivec2(image.width, image.height), size);
}

TEST_F(TextureCache, StoppingTheCacheLeavesTheDiskAlone) {
  keepTexturesIn("");
  takeTexture("deck");
  EXPECT_FALSE(std::filesystem::exists(fileOf("deck")));
}
