// The picture cache on disk: what it gives back is the picture stored, and every kind of bad
// file is refused with its reason instead of being served or crashing the reader.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "BadFiles.h"
#include "OutsideFiles.h"
#include "engine/core/Log.h"
#include "engine/graphics/ImageCache.h"
#include "engine/platform/DataFolder.h"

using namespace eng;

namespace {

// Checks the picture cache from its byte format up to its place on disk. A picture is encoded and
// decoded in memory first, then stored and loaded through ImageCache in a temporary folder, and
// last come the rules for file names and for choosing the cache folder. The pictures come from
// sample(), which gives the same bytes for the same size, so a test can build the expected picture
// again instead of keeping a copy. The last test changes environment variables of the whole
// process and puts them back.
Image sample(int w, int h) {
  Image img(w, h);
  // Bytes run 11, 48, 85 and so on, wrapping at 256 (the eighth is 270 - 256 = 14), so
  // neighbouring pixels differ and a shifted picture would show.
  for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<std::uint8_t>(i * 37 + 11);
  return img;
}

// The process id keeps runs at the same time apart. The folder is removed but not made, so the
// cache has to create it.
std::filesystem::path freshFolder(const char* name) {
  const auto dir = std::filesystem::temp_directory_path() / (std::string("zk-image-cache-") + name + "-" +
                                                             std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

}  // namespace

TEST(ImageCacheFile, RefusesEveryDamagedOrForeignFile) {
  const std::uint64_t key = 0x1234;
  // 5 x 3 pixels of 4 bytes are 60 bytes after the 32 of the header. A width of 6 claims 72, so
  // the length no longer fits; byte 23 is the height's highest byte, so 0x7f there claims over two
  // billion rows.
  const std::string good = encodeCachedImage(key, sample(5, 3));
  std::string why;
  const auto back = decodeCachedImage(good, key, why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->width, 5);
  EXPECT_EQ(back->height, 3);
  EXPECT_EQ(back->rgba, sample(5, 3).rgba);

  using zktest::withByte, zktest::withFlippedBit;
  // The header: 8 bytes of mark, key at 8, width at 16, height at 20, checksum at 24, pixels at 32.
  zktest::expectEachRefused(
      {
          {"empty", "", key, "not a picture cache file"},
          {"a PNG", "\x89PNG\r\n\x1a\n" + good.substr(8), key, "not a picture cache file"},
          {"cut inside the header", good.substr(0, 20), key, "not a picture cache file"},
          {"another key", good, key + 1, "another version"},
          {"cut inside the pixels", good.substr(0, good.size() - 1), key, "bytes of pixels"},
          {"bytes after the pixels", good + "x", key, "bytes of pixels"},
          {"zero wide", withByte(good, 16, 0), key, "claims a size of 0x3"},
          {"a huge height", withByte(good, 23, '\x7f'), key, "claims a size"},
          {"a wider claim", withByte(good, 16, 6), key, "bytes of pixels"},
          {"a damaged pixel", withFlippedBit(good, 40), key, "damaged"},
          {"a damaged checksum", withFlippedBit(good, 24), key, "damaged"},
      },
      [](const std::string& bytes, std::uint64_t k, std::string& why) {
        return decodeCachedImage(bytes, k, why).has_value();
      });
}

TEST(ImageCacheFile, StoresAndLoadsByNameAndRebuildsOverABadFile) {
  const auto dir = freshFolder("store");
  const ImageCache cache(dir.string() + "/nested");
  EXPECT_FALSE(cache.load("wood", 7));  // a plain miss says nothing
  cache.store("wood", 7, sample(4, 4));
  const auto back = cache.load("wood", 7);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rgba, sample(4, 4).rgba);
  EXPECT_FALSE(cache.load("wood", 8));

  // A cut-short file is refused with a line and a fresh store replaces it whole.
  std::filesystem::resize_file(cache.pathOf("wood"), 20);
  {
    LogCapture log;
    EXPECT_FALSE(cache.load("wood", 7));
    EXPECT_TRUE(log.contains("wood.zkimg refused")) << log.text();
  }
  cache.store("wood", 7, sample(4, 4));
  EXPECT_TRUE(cache.load("wood", 7));
  // No temporary is left beside it.
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "nested")) files += e.is_regular_file();
  EXPECT_EQ(files, 1u);

  // A folder in the file's place is unreadable, not a crash, and a store can't replace it.
  std::filesystem::create_directories(cache.pathOf("deck"));
  {
    LogCapture log;
    EXPECT_FALSE(cache.load("deck", 7));
    EXPECT_TRUE(log.contains("is not a regular file")) << log.text();
    cache.store("deck", 7, sample(2, 2));
    EXPECT_TRUE(log.contains("picture cache:")) << log.text();
  }
  // Nor does a FIFO stop start-up, which reads the cache on the main thread; the store that
  // follows puts a picture in its place.
  ASSERT_EQ(::mkfifo(cache.pathOf("felt").c_str(), 0644), 0);
  {
    LogCapture log;
    EXPECT_TRUE(zktest::returnsWithoutWaitingOn(cache.pathOf("felt"), [&] { EXPECT_FALSE(cache.load("felt", 7)); }));
    EXPECT_TRUE(log.contains("felt.zkimg is not a regular file")) << log.text();
    cache.store("felt", 7, sample(2, 2));
    EXPECT_TRUE(cache.load("felt", 7));
  }
  std::filesystem::remove_all(dir);
}

TEST(ImageCacheFile, ANameThatIsNotAPlainFileNameIsNeverAPath) {
  const ImageCache cache("/tmp/zk-cache");
  // An empty path is the refusal. Even wood.png is refused, though it holds no separator.
  for (const char* name : {"", "../wood", "a/b", ".", "wood\n", "wood.png"}) EXPECT_EQ(cache.pathOf(name), "") << name;
  EXPECT_EQ(cache.pathOf("ball12"), "/tmp/zk-cache/ball12.zkimg");
}

TEST(CacheFolder, FollowsTheSettingThenXdgThenHome) {
  struct Case {
    const char* setting;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // The setting is used as it stands, while the other two get a zirkalo folder of their own. A
  // relative XDG path is passed over as if it were unset, and the choice falls to .cache under the
  // home folder.
  const Case cases[] = {
      {"/srv/cache", "/xdg", "/home/p", "/srv/cache"},
      {nullptr, "/xdg", "/home/p", "/xdg/zirkalo"},
      {nullptr, "relative", "/home/p", "/home/p/.cache/zirkalo"},
      {nullptr, nullptr, "/home/p", "/home/p/.cache/zirkalo"},
  };
  // Copied into a string, because the pointer from getenv may not survive the setenv calls below;
  // an unset variable stays distinct from an empty one.
  const auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto setting = keep("ZIRKALO_CACHE_DIR"), xdg = keep("XDG_CACHE_HOME"), home = keep("HOME");
  const auto put = [](const char* name, const char* value) {
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  };
  for (const Case& c : cases) {
    put("ZIRKALO_CACHE_DIR", c.setting);
    put("XDG_CACHE_HOME", c.xdg);
    put("HOME", c.home);
    // EXPECT rather than ASSERT: a failed case must not return before the variables are restored.
    EXPECT_EQ(cacheFolder(), c.expected);
  }
  put("ZIRKALO_CACHE_DIR", setting ? setting->c_str() : nullptr);
  put("XDG_CACHE_HOME", xdg ? xdg->c_str() : nullptr);
  put("HOME", home ? home->c_str() : nullptr);
}
