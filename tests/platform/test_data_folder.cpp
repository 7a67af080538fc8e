// The data folder's location rules, its lock across processes and the sweep under it, the
// atomic replace-or-keep file write and the checked read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "OutsideFiles.h"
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

namespace {

// Another live process on a folder: a child that claims `folder` (and the cache through the
// settings its environment gives) and holds it until it is killed.
class OtherGame {
 public:
  explicit OtherGame(const std::string& folder) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      DataFolder::set(folder);
      const bool held = !DataFolder::claim();
      const char said = held ? 'y' : 'n';
      if (::write(ready[1], &said, 1) != 1) ::_exit(1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char said = 0;
    held_ = ::read(ready[0], &said, 1) == 1 && said == 'y';
    ::close(ready[0]);
  }
  ~OtherGame() { kill(); }
  bool holds() const { return held_; }
  pid_t pid() const { return pid_; }
  // As a crash ends it: nothing of its own runs on the way out.
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

void leaveTemporary(const std::string& path) { std::ofstream(path) << "half a write"; }

}  // namespace

// The lock of one game per data folder, across real processes: the second start is refused in
// one line naming the first, touches nothing, and a crash of the first never leaves it stuck.
TEST_F(DataFolderTest, ASecondGameOnTheFolderIsRefusedUntilTheFirstIsGone) {
  ScopedEnv cache("ZIRKALO_CACHE_DIR", (dir + "/cache").c_str());
  OtherGame first(dir);
  ASSERT_TRUE(first.holds());
  // The first one's write in progress.
  leaveTemporary(file("save.dat.tmp-Ab3dE9"));
  const auto refused = DataFolder::claim();
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->find("already running on the data folder " + dir), std::string::npos) << *refused;
  EXPECT_NE(refused->find("(process " + std::to_string(first.pid()) + ")"), std::string::npos) << *refused;
  EXPECT_EQ(refused->find('\n'), std::string::npos) << "one line";
  EXPECT_TRUE(fs::exists(file("save.dat.tmp-Ab3dE9"))) << "a refused start sweeps nothing";

  first.kill();
  EXPECT_FALSE(DataFolder::claim());
  EXPECT_FALSE(fs::exists(file("save.dat.tmp-Ab3dE9"))) << "left by a write the crash cut short";
  EXPECT_FALSE(DataFolder::claim()) << "claiming the folder held again is no refusal";
  OtherGame second(dir);
  EXPECT_FALSE(second.holds());
}

// Under the lock, what killed writes left is swept from the data folder and the cache's
// folders, but not from a cache another game (on another data folder) holds.
TEST_F(DataFolderTest, TheClaimSweepsLeftoversOfKilledWritesHereAndInTheCache) {
  const std::string cacheDir = dir + "/cache";
  ScopedEnv cache("ZIRKALO_CACHE_DIR", cacheDir.c_str());
  fs::create_directories(cacheDir + "/textures");
  fs::create_directories(cacheDir + "/sounds");
  const std::string data = dir + "/data";
  DataFolder::set(data);
  fs::create_directories(data);
  const std::vector<std::string> leftovers{data + "/save.dat.tmp-Ab3dE9", data + "/prefs.json.tmp-x1Y2z3",
                                           cacheDir + "/textures/wood.zkimg.tmp-q9W8e7",
                                           cacheDir + "/sounds/music0.wav.tmp-Zz0Yy1"};
  const std::vector<std::string> foreign{data + "/notes.tmp-keep", cacheDir + "/sounds/mine.tmp-abc"};
  {
    OtherGame onAnotherFolder(dir + "/other");
    ASSERT_TRUE(onAnotherFolder.holds());
    // Left after it started: its own writes, as far as this game can tell.
    for (const auto& f : leftovers) leaveTemporary(f);
    for (const auto& f : foreign) leaveTemporary(f);
    ASSERT_FALSE(DataFolder::claim());
    EXPECT_FALSE(fs::exists(leftovers[0]));
    EXPECT_FALSE(fs::exists(leftovers[1]));
    EXPECT_TRUE(fs::exists(leftovers[2])) << "the other game may be writing it";
    EXPECT_TRUE(fs::exists(leftovers[3]));
  }
  DataFolder::set(dir + "/third");
  ASSERT_FALSE(DataFolder::claim());
  for (const auto& f : leftovers) EXPECT_FALSE(fs::exists(f)) << f;
  for (const auto& f : foreign) EXPECT_TRUE(fs::exists(f)) << f;
}

// The one reader of outside files: it never waits on a FIFO and never reads past its cap.
TEST_F(DataFolderTest, ReadingChecksWhatAFileIsAndItsSizeFirst) {
  ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0644), 0);
  zktest::writeSparse(file("huge"), "{}", zktest::kFourGiB);
  ASSERT_FALSE(eng::writeFileAtomically(file("small"), "12345"));
  struct Case {
    std::string path;
    std::uint64_t cap;
    eng::ReadFault fault;
    const char* why;
  };
  const Case cases[] = {
      {file("missing"), 100, eng::ReadFault::Missing, "No such file"},
      {dir, 100, eng::ReadFault::NotRegular, "is not a regular file"},
      {file("fifo"), 100, eng::ReadFault::NotRegular, "is not a regular file"},
      {file("huge"), eng::kMaxRecordFileBytes, eng::ReadFault::TooLarge, "4294967296 bytes, more than the 1048576"},
      {file("small"), 4, eng::ReadFault::TooLarge, "5 bytes, more than the 4"},
      {file("small"), 5, eng::ReadFault::None, ""},
  };
  for (const Case& c : cases) {
    eng::FileText got;
    EXPECT_TRUE(zktest::returnsWithoutWaitingOn(file("fifo"), [&] { got = eng::readFileWithin(c.path, c.cap); }));
    EXPECT_EQ(got.fault, c.fault) << c.path;
    EXPECT_NE(got.why.find(c.why), std::string::npos) << got.why;
    EXPECT_EQ(got.text.has_value(), c.fault == eng::ReadFault::None) << c.path;
  }
}
