// The save record: first launch, the file's exact form, tolerant reading, recovery from damaged
// files, files that can't be opened, the legacy import and the launch counter.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Scripts/game/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "OutsideFiles.h"
#include "platform/TempDataFolder.h"

using eng::Prefs;

namespace {

// Logged when a file's content is bad. Tests also check for its absence, to tell damage from a
// file that could not be opened.
const char* const kCorrupt = "OV Error: Corrupt save file, creating new";

// Joins n zeros with commas and adds no brackets: zeros(3) is "0,0,0".
std::string zeros(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += i ? ",0" : "0";
  return s;
}

// An ID is exactly ten characters from an alphabet of 32, which leaves out 0, I, J and O.
bool isPlayerID(const std::string& id) {
  return id.size() == 10 &&
         id.find_first_not_of("123456789ABCDEFGHKLMNPQRSTUVWXYZ") == std::string::npos;
}

}  // namespace

// Each test works in a temporary data folder. The helpers put a file in place, start the game's
// record as a launch would, and read back what is on disk, so a test can compare the record in
// memory with the file.
class SaveSystemTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    // The counter is static, so a count from an earlier test in the same process would otherwise
    // carry over.
    SaveSystem::startupCounter = 0;
  }
  std::string savePath() const { return file("save.dat"); }
  // Binary mode keeps the bytes exactly as given, and the temporary stream is closed on return, so
  // a launch right after it sees the whole file.
  void writeSave(const std::string& text) const { std::ofstream(savePath(), std::ios::binary) << text; }
  // The marker keeps an absent file apart from an empty one.
  std::string readSave() const { return eng::readFile(savePath()).value_or("<missing>"); }
  // Loads into a new record every time, so one test can play several launches in a row. Each call
  // also raises the startup counter.
  SaveSystem launch() const { return SaveSystem().Load(); }
};

TEST_F(SaveSystemTest, FirstLaunchOnACleanFolder) {
  eng::LogCapture log;
  const SaveSystem s = launch();

  EXPECT_EQ(SaveSystem::startupCounter, 1);
  EXPECT_TRUE(isPlayerID(s.ovPlayerID)) << s.ovPlayerID;
  EXPECT_EQ(s.playerNames, (std::array<std::string, 4>{"", "Player 2", "Player 3", "Player 4"}));
  EXPECT_TRUE(s.soundEnabled && s.soundCheersEnabled && s.spinAfterThrow && s.randomAlleyOn);
  EXPECT_EQ(s.musicVolVal, 0.75f);
  EXPECT_EQ(s.selectedBall[0], 0);
  // Players 2 to 4 get a random ball from 0 to 7 on a first launch, in place of the record's
  // defaults 2, 4 and 6.
  for (int i = 1; i < 4; ++i) {
    EXPECT_GE(s.selectedBall[i], 0);
    EXPECT_LE(s.selectedBall[i], 7);
  }
  EXPECT_EQ(s.randomBall, (std::array<int, 4>{1, 1, 1, 1}));
  EXPECT_EQ(s.timePlayed + s.tpTotalStrikes + s.tpTotalSpares + s.tpTotalThrows + s.tpGamesPlayed +
                s.tpTotalScore + s.tpBestScore + s.tpTotal300 + s.ttBestScore,
            0);
  // Load writes the fresh record at once, so the new ID and the drawn balls are already on disk
  // without a call to Save.
  EXPECT_EQ(readSave(), s.ToJson());
  EXPECT_EQ(log.text(), "");  // no file is not an error
}

// Pins member order, spelling and number forms. The record is built without Load, so its ID is
// still empty and its balls are the plain defaults. Adding, renaming or moving a member changes
// this text.
TEST_F(SaveSystemTest, DefaultRecordIsWrittenByteForByte) {
  const std::string expected =
      R"({"ovPlayerID":"","playerNames":["","Player 2","Player 3","Player 4"],)"
      R"("soundEnabled":true,"soundCheersEnabled":true,"spinAfterThrow":true,"musicVolVal":0.75,)"
      R"("ballsUnlocked":[)" + zeros(200) + R"(],"selectedBall":[0,2,4,6],"randomBall":[1,1,1,1],)"
      R"("timePlayed":0,"tpTotalStrikes":0,"tpTotalSpares":0,"tpTotalThrows":0,"tpGamesPlayed":0,)"
      R"("tpTotalScore":0,"tpBestScore":0,"tpTotal300":0,"ttBestScore":0,"randomAlleyOn":true,)"
      R"("selectedGround":0,"selectedMask":0,"lusCurLevel":1,"lusXpToLevelUp":100,)"
      R"("lusXpForProgress":0,"bShowHelp":true})";
  EXPECT_EQ(SaveSystem().ToJson(), expected);
}

TEST_F(SaveSystemTest, ChangedRecordRoundTripsThroughTheFile) {
  SaveSystem s = launch();
  // Quotes, a backslash, letters of more than one byte and a tab all need correct escaping or
  // encoding. Each name is short enough not to be clipped on reading.
  s.playerNames = {"Ana \"A\"", "Bo\\b", "Čeněk", "\t"};
  s.musicVolVal = 0.3f;
  // The last of the 200 slots, so an array cut short by even one element shows.
  s.ballsUnlocked[199] = 1;
  s.selectedBall = {15, 8, 0, 3};
  s.tpTotalStrikes = 2147483647;
  s.bShowHelp = false;
  s.Save(s);
  // As a double, 0.3f is about 0.300000012; the file must hold the short form that still reads
  // back as the same float.
  EXPECT_NE(readSave().find("\"musicVolVal\":0.3,"), std::string::npos);

  const SaveSystem back = launch();
  EXPECT_EQ(back.ToJson(), s.ToJson());
  EXPECT_EQ(back.musicVolVal, 0.3f);
}

// Load fills in the ID in memory only. Until something saves, the file stays as it was, and a
// further launch would draw another ID.
TEST_F(SaveSystemTest, EmptyOrMissingIDIsFilledButReachesTheFileOnlyAtTheNextSave) {
  for (const std::string text : {R"({"ovPlayerID":"","tpTotalStrikes":5})", R"({"tpTotalStrikes":5})"}) {
    writeSave(text);
    SaveSystem s = launch();
    EXPECT_TRUE(isPlayerID(s.ovPlayerID)) << text;
    EXPECT_EQ(s.tpTotalStrikes, 5);
    // A file that reads well is not rewritten by Load.
    EXPECT_EQ(readSave(), text);
    s.Save(s);
    EXPECT_EQ(launch().ovPlayerID, s.ovPlayerID);
  }
}

// Each member is judged by itself: one that can't be used keeps its default, and the rest of the
// file is still read.
TEST_F(SaveSystemTest, ReadingIsTolerant) {
  // Out of order, an unknown member, newer members absent, wrong types, odd array lengths.
  writeSave(R"({"tpBestScore":280,"future":{"x":[1]},"ovPlayerID":"ABCDEFGHKL",)"
            R"("soundEnabled":"yes","musicVolVal":1,"timePlayed":12.5,"selectedBall":[9],)"
            R"("randomBall":[0,0,0,0,0,0],"playerNames":["Ana",7,"Cid"],"ballsUnlocked":null})");
  eng::LogCapture log;
  const SaveSystem s = launch();
  // The whole log is compared, so only the fractional number is reported. The wrong types, the
  // unknown member and the odd array lengths pass without a word.
  EXPECT_EQ(log.text(), "JSON member 'timePlayed': 12.5 does not fit the value it is read into; the previous value stays\n");
  EXPECT_EQ(s.ovPlayerID, "ABCDEFGHKL");
  EXPECT_EQ(s.tpBestScore, 280);
  EXPECT_TRUE(s.soundEnabled);
  EXPECT_EQ(s.musicVolVal, 1.0f);
  EXPECT_EQ(s.timePlayed, 0);
  // One element replaces only the first ball; the others keep the defaults 2, 4 and 6.
  EXPECT_EQ(s.selectedBall, (std::array<int, 4>{9, 2, 4, 6}));
  // Six elements for four places: the last two are ignored.
  EXPECT_EQ(s.randomBall, (std::array<int, 4>{0, 0, 0, 0}));
  // The 7 is not a string, so the second name stays, and "Cid" still lands in the third place
  // instead of moving up.
  EXPECT_EQ(s.playerNames, (std::array<std::string, 4>{"Ana", "Player 2", "Cid", "Player 4"}));
  EXPECT_EQ(s.ballsUnlocked[0], 0);
  EXPECT_EQ(s.ttBestScore, 0);
  EXPECT_TRUE(s.bShowHelp);
  EXPECT_EQ(s.lusXpToLevelUp, 100);
}

TEST_F(SaveSystemTest, BadFilesAreReplacedByAFreshRecordWithTheLegacyValues) {
  Prefs::setString("playerName0", "VETERAN");
  Prefs::setInt("totalStrikesVal", 40);
  // Besides broken syntax, the list has valid JSON whose top level is not an object, text after a
  // complete object, and a byte that is not UTF-8. All take the same path.
  for (const std::string bad : {"{", "[]", "42", "null", "\"text\"", "{\"a\":1} trailing", "\xff"}) {
    writeSave(bad);
    eng::LogCapture log;
    const SaveSystem s = launch();
    EXPECT_TRUE(log.contains(kCorrupt)) << bad;
    // The legacy values are still there on every pass, because the import leaves the preference
    // keys in place.
    EXPECT_EQ(s.playerNames[0], "VETERAN") << bad;
    EXPECT_EQ(s.tpTotalStrikes, 40) << bad;
    EXPECT_EQ(readSave(), s.ToJson()) << bad;
  }
}

// Zero bytes are not valid JSON either, yet the launch goes the way of a missing file, with no
// corrupt message.
TEST_F(SaveSystemTest, EmptyFileCountsAsNoFile) {
  writeSave("");
  eng::LogCapture log;
  const SaveSystem s = launch();
  EXPECT_EQ(log.text(), "");
  EXPECT_EQ(readSave(), s.ToJson());
}

// The count is kept in the preference store and not in the save, so the launch that meets a broken
// file counts too.
TEST_F(SaveSystemTest, EveryLaunchRaisesTheCounterByOne) {
  launch();
  writeSave("{broken");
  launch();
  launch();
  EXPECT_EQ(SaveSystem::startupCounter, 3);
  EXPECT_EQ(Prefs::getInt("startupCounter"), 3);

  Prefs::deleteAll();  // the console's delete-all starts the count again
  launch();
  // The static still held 3 before this launch; the result of 1 shows that the count starts from
  // the store.
  EXPECT_EQ(SaveSystem::startupCounter, 1);
}

TEST_F(SaveSystemTest, FailedWriteIsLoggedAndTheRecordKept) {
  SaveSystem s = launch();
  s.tpTotalThrows = 17;
  const std::string before = s.ToJson();
  // A regular file stands where a parent folder is needed, so the data folder can't be created
  // whatever rights the user has.
  const std::string blocker = file("blocker");
  std::ofstream(blocker) << "x";
  eng::DataFolder::set(blocker + "/data");

  eng::LogCapture log;
  s.Save(s);
  EXPECT_TRUE(log.contains("OV Error: Save file write error, ")) << log.text();
  EXPECT_EQ(s.ToJson(), before);

  // The folder is back: the next save writes the same record.
  eng::DataFolder::set(dir);
  // One failed write does not switch saving off, so the same record can be saved once the folder
  // works again.
  s.Save(s);
  EXPECT_EQ(readSave(), before);
}

// A save whose content is damaged: the fresh record never destroys it.
TEST_F(SaveSystemTest, DamagedSaveIsKeptBesideTheFreshOne) {
  Prefs::setString("playerName0", "VETERAN");
  const std::string cutShort = R"({"ovPlayerID":"ABCDEFGHKL","tpTotalStrikes":900,"playerNa)";
  // The brackets balance, so only the depth of 200000 is the trouble. It has to end as an ordinary
  // corrupt file and not exhaust the stack.
  const std::string deep = R"({"ovPlayerID":"ABCDEFGHKL","x":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::uintmax_t keptBytes;
    const char* reason;  // in the log, besides the corrupt line
  };
  const Case cases[] = {
      {"cut short", [&] { writeSave(cutShort); }, cutShort.size(), ""},
      {"nested deeply", [&] { writeSave(deep); }, deep.size(), ""},
      // Refused by its size before a byte is read: no save is four gigabytes.
      {"4 GB", [&] { zktest::writeSparse(savePath(), cutShort, zktest::kFourGiB); }, zktest::kFourGiB,
       "bytes, more than the"},
  };
  for (const auto& c : cases) {
    // Clears away the fresh save that the previous case's launch wrote.
    std::filesystem::remove(savePath());
    c.make();
    eng::LogCapture log;
    const SaveSystem s = launch();
    EXPECT_TRUE(log.contains(kCorrupt)) << c.what;
    EXPECT_TRUE(log.contains(c.reason)) << c.what << log.text();
    EXPECT_TRUE(log.contains("The unreadable save file is kept as " + savePath() + ".corrupt-")) << c.what << log.text();
    EXPECT_EQ(s.playerNames[0], "VETERAN") << c.what;
    EXPECT_EQ(readSave(), s.ToJson()) << c.what;

    std::vector<std::filesystem::path> kept;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().filename().string().starts_with("save.dat.corrupt-")) kept.push_back(e.path());
    // Fatal, because the lines below use the first element.
    ASSERT_EQ(kept.size(), 1u) << c.what;
    // Comparing sizes is enough to show that nothing was cut off, and avoids reading four
    // gigabytes back.
    EXPECT_EQ(std::filesystem::file_size(kept[0]), c.keptBytes) << c.what;
    // The next case again expects exactly one copy in the folder.
    std::filesystem::remove_all(kept[0]);
  }
}

// A save the game can't open says nothing about the progress in it: it is left exactly where
// and as it is, the game plays without saving, and the player is told.
TEST_F(SaveSystemTest, SaveThatCannotBeOpenedIsLeftAsItIsAndNothingIsSaved) {
  const std::string mine = R"({"ovPlayerID":"ABCDEFGHKL","tpGamesPlayed":412})";
  // Returns its findings as text instead of failing by itself, because one call runs inside
  // asUnprivileged and is judged outside it. An empty string means that all three checks held.
  const auto checkLaunch = [&](const char* what) -> std::string {
    eng::LogCapture log;
    SaveSystem s = launch();
    // Changes the record before saving, so a save that did go through would put 1 where the
    // player's file has 412.
    s.tpGamesPlayed = 1;
    s.Save(s);
    std::string failed;
    if (!log.contains("playing without saving, and the file is left as it is")) failed += "no plain word; ";
    if (log.contains(kCorrupt)) failed += "called corrupt; ";
    if (SaveSystem::CanSave()) failed += "still saving; ";
    if (!failed.empty()) failed = std::string(what) + ": " + failed + log.text();
    return failed;
  };
  // A file that can't be opened must not be set aside as corrupt either, so no copy may appear.
  const auto noCopies = [&] {
    for (const auto& e : std::filesystem::directory_iterator(dir))
      EXPECT_FALSE(e.path().filename().string().starts_with("save.dat.corrupt-")) << e.path();
  };

  // A directory under the save's name exists but can't be read as a file.
  std::filesystem::create_directory(savePath());
  EXPECT_EQ(checkLaunch("a directory"), "");
  EXPECT_TRUE(std::filesystem::is_directory(savePath()));
  noCopies();
  std::filesystem::remove(savePath());

  // Opening a FIFO to read waits for a writer: start-up must not hang on one.
  ASSERT_EQ(::mkfifo(savePath().c_str(), 0644), 0);
  EXPECT_EQ(checkLaunch("a FIFO"), "");
  // The launch must neither replace the FIFO with a regular file nor remove it.
  EXPECT_EQ(std::filesystem::status(savePath()).type(), std::filesystem::file_type::fifo);
  noCopies();
  std::filesystem::remove(savePath());

  // A file of the player's that their user may not read (another user's, a mode of 000).
  writeSave(mine);
  ASSERT_EQ(::chmod(savePath().c_str(), 0), 0);
  // Opens the folder to every user, so that the refusal comes from the file's own mode and not
  // from the path to it.
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  // Run without privileges because root can read a file whatever its mode.
  EXPECT_EQ(zktest::asUnprivileged([&] { return checkLaunch("mode 000"); }), "");
  // Makes the file readable again, so that its content can be compared.
  ASSERT_EQ(::chmod(savePath().c_str(), 0644), 0);
  EXPECT_EQ(readSave(), mine);
  noCopies();
}

// The six launches follow each other directly, so the copies need different names even when made
// at almost the same moment.
TEST_F(SaveSystemTest, EveryCorruptCopyIsKept) {
  for (int i = 0; i < 6; ++i) {
    writeSave("{broken " + std::to_string(i));
    launch();
  }
  std::vector<std::string> kept;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().starts_with("save.dat.corrupt-")) kept.push_back(*eng::readFile(e.path().string()));
  // A directory is listed in no particular order, so the contents are sorted before the
  // comparison.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"{broken 0", "{broken 1", "{broken 2", "{broken 3", "{broken 4",
                                            "{broken 5"}));
}

TEST_F(SaveSystemTest, CountersStopAtTheLargestIntInsteadOfWrapping) {
  // One below the limit: the first Count reaches the largest int, and the second has to stay
  // there, since signed overflow is undefined.
  int counter = std::numeric_limits<int>::max() - 1;
  SaveSystem::Count(counter);
  SaveSystem::Count(counter);
  EXPECT_EQ(counter, std::numeric_limits<int>::max());
  SaveSystem::Count(counter, 300);
  EXPECT_EQ(counter, std::numeric_limits<int>::max());
  counter = -5;  // a hand-edited file
  SaveSystem::Count(counter, 7);
  EXPECT_EQ(counter, 2);

  // The startup counter has the same ceiling when its stored value is already the largest int.
  Prefs::setInt("startupCounter", std::numeric_limits<int>::max());
  launch();
  EXPECT_EQ(SaveSystem::startupCounter, std::numeric_limits<int>::max());
}

TEST_F(SaveSystemTest, WholeNumbersWrittenAsFloatsReadAsThoseNumbers) {
  // 15000.0, 1.5e4 and -2.0 are whole and fit an int. 1e10 is whole but above 2147483647, and 2.5
  // has a fraction, so those two are refused.
  writeSave(R"({"ovPlayerID":"ABCDEFGHKL","timePlayed":15000.0,"tpTotalStrikes":1.5e4,"tpTotalScore":-2.0,)"
            R"("tpBestScore":1e10,"tpTotalThrows":2.5,"selectedBall":[3.0,1e3]})");
  eng::LogCapture log;
  const SaveSystem s = launch();
  EXPECT_EQ(s.timePlayed, 15000);
  EXPECT_EQ(s.tpTotalStrikes, 15000);
  EXPECT_EQ(s.tpTotalScore, -2);
  EXPECT_EQ(s.selectedBall, (std::array<int, 4>{3, 1000, 4, 6}));
  // What truly does not fit keeps its default, and says so.
  EXPECT_EQ(s.tpBestScore, 0);
  EXPECT_EQ(s.tpTotalThrows, 0);
  // The message prints the number as parsed, so 1e10 appears written out.
  EXPECT_TRUE(log.contains("'tpBestScore': 10000000000.0 does not fit")) << log.text();
  EXPECT_TRUE(log.contains("'tpTotalThrows': 2.5 does not fit")) << log.text();
  // A member that does not fit is no reason to give up the whole file.
  EXPECT_FALSE(log.contains(kCorrupt));
}

// The limit is 12 characters, not bytes. The accented letters take two bytes each, so counting
// bytes would keep only six of them; here 12 of the 13 stay and the last is dropped.
TEST_F(SaveSystemTest, NamesLongerThanTheLimitAreClippedByCharacter) {
  writeSave(R"({"ovPlayerID":"ABCDEFGHKL","playerNames":["ABCDEFGHIJKLMNOP","ÄÖÜäöüßÉÈÊËÎÏ","short",""]})");
  const SaveSystem s = launch();
  EXPECT_EQ(s.playerNames, (std::array<std::string, 4>{"ABCDEFGHIJKL", "ÄÖÜäöüßÉÈÊËÎ", "short", ""}));

  // With the save gone, the next launch takes its names from the preference store, which shows
  // that the import clips as well.
  std::filesystem::remove(savePath());
  Prefs::setString("playerName1", "A VERY LONG OLD NAME");
  // The twelfth character is a space and it stays: the name is cut, not trimmed.
  EXPECT_EQ(launch().playerNames[1], "A VERY LONG ");
}

TEST_F(SaveSystemTest, GeneratedIDsUseTheAlphabet) {
  const SaveSystem s;
  // Checks 2000 drawn characters in all. The record is const, so making an ID leaves its own ID
  // alone.
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(isPlayerID(s.GeneratePlayerID()));
}
