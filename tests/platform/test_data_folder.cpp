// The data folder's location rules and the atomic replace-or-keep file write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "platform/ScopedEnv.h"
#include "platform/TempDataFolder.h"

namespace fs = std::filesystem;
using eng::DataFolder;

namespace {

// Counts direct entries only, without going into subfolders. A result of 1 after a write shows
// that no temporary file was left beside the target.
int entriesIn(const std::string& dir) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

}  // namespace

// HOME stays set throughout, so the first case shows that XDG_DATA_HOME wins over it and the other
// two that it is the fallback. The trailing slash in "/xdg/data/" must not be doubled in the
// result.
TEST(DataFolderLocation, FollowsXdgThenHome) {
  ScopedEnv home("HOME", "/home/bowler");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data/");
    EXPECT_EQ(DataFolder::defaultPath(), "/xdg/data/zirkalo");
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DataFolder::defaultPath(), "/home/bowler/.local/share/zirkalo");
  }
  {
    // A relative XDG path is not to be used.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/dir");
    EXPECT_EQ(DataFolder::defaultPath(), "/home/bowler/.local/share/zirkalo");
  }
}

using DataFolderTest = TempDataFolder;

TEST_F(DataFolderTest, OverrideIsCreatedOnDemandWithoutTrailingSlash) {
  const std::string nested = dir + "/a/b/c";
  // Setting the folder only records it; the first call of path() creates it, with all its missing
  // parents.
  DataFolder::set(nested + "//");
  EXPECT_FALSE(fs::exists(nested));
  EXPECT_EQ(DataFolder::path(), nested);
  EXPECT_TRUE(fs::is_directory(nested));
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsLogged) {
  // The write returns an error text, or nothing when it went well, so ASSERT_FALSE here means
  // success.
  ASSERT_FALSE(eng::writeFileAtomically(file("plain"), "x"));
  // A path below a plain file can't be created whatever the user's rights are, so this fails for
  // root too.
  const std::string blocked = file("plain") + "/inside";
  DataFolder::set(blocked);
  eng::LogCapture log;
  // The path is still returned when it can't be created; the log is where the failure shows.
  EXPECT_EQ(DataFolder::path(), blocked);
  EXPECT_TRUE(log.contains("Data folder " + blocked + " can't be created"));
}

TEST_F(DataFolderTest, AtomicWriteCreatesAndReplacesLeavingNoTemporaries) {
  const std::string target = file("save.dat");
  ASSERT_FALSE(eng::writeFileAtomically(target, "first"));
  // The length is given because the text holds a zero byte: 6 + 1 + 5 = 12 bytes, where a plain C
  // string would end after "second".
  ASSERT_FALSE(eng::writeFileAtomically(target, std::string("second\0bytes", 12)));
  EXPECT_EQ(eng::readFile(target), std::string("second\0bytes", 12));
  EXPECT_EQ(entriesIn(dir), 1);
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::owner_read, fs::perms::owner_read);
}

TEST_F(DataFolderTest, FailedRenameKeepsWhatWasThere) {
  // A directory in the target's place cannot be renamed over.
  const std::string target = file("save.dat");
  // The file put inside must survive as well, which shows that the failed write neither removed
  // nor emptied the directory.
  fs::create_directory(target);
  ASSERT_FALSE(eng::writeFileAtomically(target + "/keep", "old"));

  const auto err = eng::writeFileAtomically(target, "new");
  ASSERT_TRUE(err);
  EXPECT_NE(err->find(target), std::string::npos) << *err;
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(eng::readFile(target + "/keep"), "old");
  // The temporary was already written when the rename failed, so it must have been cleaned up.
  EXPECT_EQ(entriesIn(dir), 1);
}

TEST_F(DataFolderTest, FailedWriteLeavesTheOldFileIntact) {
  // The longest name the file system allows: the temporary beside it can't be named.
  const std::string target = file(std::string(255, 'f'));
  // Written directly, because the atomic write can't produce a file with this name.
  std::ofstream(target) << "old content";
  EXPECT_TRUE(eng::writeFileAtomically(target, "new content"));
  EXPECT_EQ(eng::readFile(target), "old content");
  EXPECT_EQ(entriesIn(dir), 1);
}

TEST_F(DataFolderTest, ReadFileOnlyReadsRegularFiles) {
  EXPECT_EQ(eng::readFile(file("missing")), std::nullopt);
  EXPECT_EQ(eng::readFile(dir), std::nullopt);
  // An empty file reads as an empty string and not as nullopt, so callers can tell it from a
  // missing one.
  ASSERT_FALSE(eng::writeFileAtomically(file("empty"), ""));
  EXPECT_EQ(eng::readFile(file("empty")), "");
}
