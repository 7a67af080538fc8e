// `cmake --install` into a temporary prefix: the game, its assets, the desktop entry and icon
// (and the server) land under it, and the installed game plays a game from another folder,
// reading the installed assets rather than the source tree's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/DataFolder.h"
#include "platform/TempDataFolder.h"

namespace fs = std::filesystem;
using InstallTest = TempDataFolder;

TEST_F(InstallTest, InstalledGameRunsFromAnyFolder) {
  const std::string prefix = dir + "/prefix";
  ASSERT_EQ(std::system(("cmake --install " + std::string(ZK_BINARY_DIR) + " --prefix " + prefix + " >/dev/null").c_str()), 0);
  for (const char* f : {"bin/zirkalo", "share/zirkalo/assets/scenes", "share/applications/zirkalo.desktop",
                        "share/icons/hicolor/256x256/apps/zirkalo.png"})
    EXPECT_TRUE(fs::exists(prefix + "/" + f)) << f;
#ifdef ZK_HAS_SERVER
  EXPECT_TRUE(fs::exists(prefix + "/bin/zirkalo-server"));
#endif
  const auto icon = eng::readFile(prefix + "/share/icons/hicolor/256x256/apps/zirkalo.png");
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->substr(1, 3), "PNG");

  // From the root folder, with the build's copy of the scenes out of reach of a relative path.
  const std::string log = dir + "/run.log";
  const std::string cmd = "cd / && " + prefix + "/bin/zirkalo --headless --autoplay tenpin --games 1 --seed 4 --data-dir " +
                          dir + "/data --report " + dir + "/report.json > " + log + " 2>&1";
  EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0) << eng::readFile(log).value_or("");
  EXPECT_TRUE(fs::exists(dir + "/report.json"));
  EXPECT_NE(eng::readFile(log).value_or("").find("Assets from " + prefix + "/share/zirkalo/assets"), std::string::npos)
      << eng::readFile(log).value_or("");
}
