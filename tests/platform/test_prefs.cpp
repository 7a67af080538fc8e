// The preference store: typed values that survive a restart, strict types, deletion, and
// recovery from a damaged file, and files that cannot be opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/Prefs.h"
#include "OutsideFiles.h"
#include "platform/TempDataFolder.h"

using eng::Prefs;
using PrefsTest = TempDataFolder;

// Drives the static Prefs store through its backing file, prefs.json in the fixture's temporary
// folder. Tests set values or plant a file, call Prefs::reset() to drop what is held in memory,
// then read again so that the answer has to come from disk. No test saves before a restart, so the
// setters and deletions themselves must reach the file.
TEST_F(PrefsTest, ValuesSurviveARestartWithoutAnExplicitSave) {
  Prefs::setInt("startupCounter", 3);
  Prefs::setFloat("musicVol", 0.3f);
  Prefs::setString("playerName0", "Zoë \"Z\"");
  Prefs::setInt("startupCounter", 4);
  Prefs::reset();

  EXPECT_EQ(Prefs::getInt("startupCounter"), 4);
  // Compared exactly: 0.3 has no exact binary form, so the stored text must carry enough digits to
  // give back the same float.
  EXPECT_EQ(Prefs::getFloat("musicVol"), 0.3f);
  EXPECT_EQ(Prefs::getString("playerName0"), "Zoë \"Z\"");
  EXPECT_TRUE(eng::json::parseObject(*eng::readFile(file("prefs.json"))));
}

TEST_F(PrefsTest, ReadsAreTypeStrict) {
  Prefs::setInt("i", 7);
  Prefs::setFloat("f", 1.0f);  // integral, still a float after the round trip
  Prefs::setString("s", "12");
  Prefs::reset();

  EXPECT_EQ(Prefs::getFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(Prefs::getString("i", "d"), "d");
  // 1.0 written as a bare 1 would come back as an integer, and this read would then give 1 instead
  // of the fallback.
  EXPECT_EQ(Prefs::getInt("f", -1), -1);
  EXPECT_EQ(Prefs::getFloat("f"), 1.0f);
  EXPECT_EQ(Prefs::getInt("s", -1), -1);
  EXPECT_EQ(Prefs::getInt("absent", 5), 5);
  EXPECT_TRUE(Prefs::hasKey("i"));
  EXPECT_FALSE(Prefs::hasKey("absent"));
}

TEST_F(PrefsTest, DeletionsPersist) {
  Prefs::setInt("a", 1);
  Prefs::setInt("b", 2);
  Prefs::deleteKey("a");
  Prefs::deleteKey("never-set");
  Prefs::reset();
  EXPECT_FALSE(Prefs::hasKey("a"));
  EXPECT_TRUE(Prefs::hasKey("b"));

  Prefs::deleteAll();
  Prefs::reset();
  EXPECT_FALSE(Prefs::hasKey("b"));
}

// A damaged store is never written over: it is kept beside the fresh one, and the keys that
// still read (an older version's, which the save's one-time import needs) carry on.
TEST_F(PrefsTest, DamagedFileIsKeptAndWhatStillReadsIsImported) {
  const std::string deep = "{\"a\":1,\"x\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
  struct Case {
    std::string bytes;
    std::uint64_t sparseTo;  // a hole after the bytes up to this size; 0 for none
    bool keepsA;             // "a" is read from what is left
    const char* said;
  };
  const Case cases[] = {
      {R"({"a":1,"b":{"c":[1,2]},"d":tru)", 0, true, "is corrupt"},
      {"{\"a\":1,,}", 0, true, "is corrupt"},
      {deep, 0, true, "is corrupt"},
      {"[1,2]", 0, false, "is corrupt"},
      {"\xff\xfe", 0, false, "is corrupt"},
      // Refused by its size before a byte is read.
      {"{\"a\":1}", zktest::kFourGiB, false, "is too large to be a preferences file"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (c.sparseTo) zktest::writeSparse(file("prefs.json"), c.bytes, c.sparseTo);
    else std::ofstream(file("prefs.json"), std::ios::binary) << c.bytes;
    Prefs::reset();
    eng::LogCapture log;
    EXPECT_EQ(Prefs::getInt("a", 0), c.keepsA ? 1 : 0) << c.bytes.substr(0, 40);
    EXPECT_TRUE(log.contains(c.said)) << log.text();
    EXPECT_TRUE(log.contains("it is kept as " + file("prefs.json.corrupt-"))) << log.text();

    Prefs::setInt("z", 2);
    Prefs::reset();
    EXPECT_EQ(Prefs::getInt("z"), 2);
    EXPECT_EQ(Prefs::getInt("a", 0), c.keepsA ? 1 : 0);
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().filename().string().starts_with("prefs.json.corrupt-")) {
        ++kept;
        EXPECT_EQ(std::filesystem::file_size(e.path()), c.sparseTo ? c.sparseTo : c.bytes.size());
      }
    EXPECT_EQ(kept, 1);
  }
}

// A store the game can't open is not damaged: it stays where and as it is, and nothing is
// written over it this run.
TEST_F(PrefsTest, StoreThatCannotBeOpenedIsLeftAsItIs) {
  const auto check = [&](const char* what) -> std::string {
    Prefs::reset();
    eng::LogCapture log;
    Prefs::setInt("startupCounter", 3);
    std::string failed;
    if (!log.contains("preferences are not saved this time")) failed += "no plain word; ";
    if (log.contains("corrupt")) failed += "called corrupt; ";
    if (Prefs::getInt("startupCounter") != 3) failed += "the value is not kept for the run; ";
    return failed.empty() ? "" : std::string(what) + ": " + failed + log.text();
  };
  std::filesystem::create_directory(file("prefs.json"));
  EXPECT_EQ(check("a directory"), "");
  EXPECT_TRUE(std::filesystem::is_directory(file("prefs.json")));
  std::filesystem::remove(file("prefs.json"));

  ASSERT_EQ(::mkfifo(file("prefs.json").c_str(), 0644), 0);
  EXPECT_EQ(check("a FIFO"), "");
  std::filesystem::remove(file("prefs.json"));

  std::ofstream(file("prefs.json")) << R"({"startupCounter":41})";
  ASSERT_EQ(::chmod(file("prefs.json").c_str(), 0), 0);
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  EXPECT_EQ(zktest::asUnprivileged([&] { return check("mode 000"); }), "");
  ASSERT_EQ(::chmod(file("prefs.json").c_str(), 0644), 0);
  EXPECT_EQ(eng::readFile(file("prefs.json")), R"({"startupCounter":41})");
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_FALSE(e.path().filename().string().starts_with("prefs.json.corrupt-")) << e.path();
}

TEST_F(PrefsTest, CutShortFileKeepsEveryMemberBeforeTheCut) {
  std::ofstream(file("prefs.json")) << R"({"playerName0":"OLD","totalStrikesVal":40,"musicVol":0.5,"b":{"c":[1,2]},"d":tru)";
  Prefs::reset();
  EXPECT_EQ(Prefs::getString("playerName0"), "OLD");
  EXPECT_EQ(Prefs::getInt("totalStrikesVal"), 40);
  EXPECT_EQ(Prefs::getFloat("musicVol"), 0.5f);
  // "b" holds an object, which no typed getter here reads, yet it counts as present. "d" is cut
  // inside its value and is dropped.
  EXPECT_TRUE(Prefs::hasKey("b"));
  EXPECT_FALSE(Prefs::hasKey("d"));
}

TEST_F(PrefsTest, WriteFailureIsLoggedAndTheValueKeptForThisRun) {
  const std::string blocker = file("blocker");
  std::ofstream(blocker) << "x";
  // A path below a regular file can't be created, so the write fails whatever the user's
  // permissions.
  eng::DataFolder::set(blocker + "/data");
  Prefs::reset();
  eng::LogCapture log;
  Prefs::setInt("a", 9);
  EXPECT_TRUE(log.contains("Preferences write error"));
  EXPECT_EQ(Prefs::getInt("a"), 9);
  EXPECT_FALSE(Prefs::save());
}
