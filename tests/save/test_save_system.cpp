// The save record: first launch, the file's exact form, tolerant reading, recovery from bad
// files, the legacy import and the launch counter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Scripts/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "platform/TempDataFolder.h"

using eng::Prefs;

namespace {

const char* const kCorrupt = "OV Error: Corrupt save file, creating new";

std::string zeros(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += i ? ",0" : "0";
  return s;
}

bool isPlayerID(const std::string& id) {
  return id.size() == 10 &&
         id.find_first_not_of("123456789ABCDEFGHKLMNPQRSTUVWXYZ") == std::string::npos;
}

}  // namespace

class SaveSystemTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    SaveSystem::startupCounter = 0;
  }
  std::string savePath() const { return file("save.dat"); }
  void writeSave(const std::string& text) const { std::ofstream(savePath(), std::ios::binary) << text; }
  std::string readSave() const { return eng::readFile(savePath()).value_or("<missing>"); }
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
  for (int i = 1; i < 4; ++i) {
    EXPECT_GE(s.selectedBall[i], 0);
    EXPECT_LE(s.selectedBall[i], 7);
  }
  EXPECT_EQ(s.randomBall, (std::array<int, 4>{1, 1, 1, 1}));
  EXPECT_EQ(s.timePlayed + s.tpTotalStrikes + s.tpTotalSpares + s.tpTotalThrows + s.tpGamesPlayed +
                s.tpTotalScore + s.tpBestScore + s.tpTotal300 + s.ttBestScore,
            0);
  EXPECT_EQ(readSave(), s.ToJson());
  EXPECT_EQ(log.text(), "");  // no file is not an error
}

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
  s.playerNames = {"Ana \"A\"", "Bo\\b", "Čeněk", "\t"};
  s.musicVolVal = 0.3f;
  s.ballsUnlocked[199] = 1;
  s.selectedBall = {15, 8, 0, 3};
  s.tpTotalStrikes = 2147483647;
  s.bShowHelp = false;
  s.Save(s);
  EXPECT_NE(readSave().find("\"musicVolVal\":0.3,"), std::string::npos);

  const SaveSystem back = launch();
  EXPECT_EQ(back.ToJson(), s.ToJson());
  EXPECT_EQ(back.musicVolVal, 0.3f);
}

TEST_F(SaveSystemTest, EmptyOrMissingIDIsFilledButReachesTheFileOnlyAtTheNextSave) {
  for (const std::string text : {R"({"ovPlayerID":"","tpTotalStrikes":5})", R"({"tpTotalStrikes":5})"}) {
    writeSave(text);
    SaveSystem s = launch();
    EXPECT_TRUE(isPlayerID(s.ovPlayerID)) << text;
    EXPECT_EQ(s.tpTotalStrikes, 5);
    EXPECT_EQ(readSave(), text);
    s.Save(s);
    EXPECT_EQ(launch().ovPlayerID, s.ovPlayerID);
  }
}

TEST_F(SaveSystemTest, ReadingIsTolerant) {
  // Out of order, an unknown member, newer members absent, wrong types, odd array lengths.
  writeSave(R"({"tpBestScore":280,"future":{"x":[1]},"ovPlayerID":"ABCDEFGHKL",)"
            R"("soundEnabled":"yes","musicVolVal":1,"timePlayed":12.5,"selectedBall":[9],)"
            R"("randomBall":[0,0,0,0,0,0],"playerNames":["Ana",7,"Cid"],"ballsUnlocked":null})");
  eng::LogCapture log;
  const SaveSystem s = launch();
  EXPECT_EQ(log.text(), "");
  EXPECT_EQ(s.ovPlayerID, "ABCDEFGHKL");
  EXPECT_EQ(s.tpBestScore, 280);
  EXPECT_TRUE(s.soundEnabled);
  EXPECT_EQ(s.musicVolVal, 1.0f);
  EXPECT_EQ(s.timePlayed, 0);
  EXPECT_EQ(s.selectedBall, (std::array<int, 4>{9, 2, 4, 6}));
  EXPECT_EQ(s.randomBall, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(s.playerNames, (std::array<std::string, 4>{"Ana", "Player 2", "Cid", "Player 4"}));
  EXPECT_EQ(s.ballsUnlocked[0], 0);
  EXPECT_EQ(s.ttBestScore, 0);
  EXPECT_TRUE(s.bShowHelp);
  EXPECT_EQ(s.lusXpToLevelUp, 100);
}

TEST_F(SaveSystemTest, BadFilesAreReplacedByAFreshRecordWithTheLegacyValues) {
  Prefs::setString("playerName0", "VETERAN");
  Prefs::setInt("totalStrikesVal", 40);
  for (const std::string bad : {"{", "[]", "42", "null", "\"text\"", "{\"a\":1} trailing", "\xff"}) {
    writeSave(bad);
    eng::LogCapture log;
    const SaveSystem s = launch();
    EXPECT_TRUE(log.contains(kCorrupt)) << bad;
    EXPECT_EQ(s.playerNames[0], "VETERAN") << bad;
    EXPECT_EQ(s.tpTotalStrikes, 40) << bad;
    EXPECT_EQ(readSave(), s.ToJson()) << bad;
  }
}

TEST_F(SaveSystemTest, EmptyFileCountsAsNoFile) {
  writeSave("");
  eng::LogCapture log;
  const SaveSystem s = launch();
  EXPECT_EQ(log.text(), "");
  EXPECT_EQ(readSave(), s.ToJson());
}

TEST_F(SaveSystemTest, EveryLaunchRaisesTheCounterByOne) {
  launch();
  writeSave("{broken");
  launch();
  launch();
  EXPECT_EQ(SaveSystem::startupCounter, 3);
  EXPECT_EQ(Prefs::getInt("startupCounter"), 3);

  Prefs::deleteAll();  // the console's delete-all starts the count again
  launch();
  EXPECT_EQ(SaveSystem::startupCounter, 1);
}

TEST_F(SaveSystemTest, FailedWriteIsLoggedAndTheRecordKept) {
  SaveSystem s = launch();
  s.tpTotalThrows = 17;
  const std::string before = s.ToJson();
  const std::string blocker = file("blocker");
  std::ofstream(blocker) << "x";
  eng::DataFolder::set(blocker + "/data");

  eng::LogCapture log;
  s.Save(s);
  EXPECT_TRUE(log.contains("OV Error: Save file write error, ")) << log.text();
  EXPECT_EQ(s.ToJson(), before);

  // The folder is back: the next save writes the same record.
  eng::DataFolder::set(dir);
  s.Save(s);
  EXPECT_EQ(readSave(), before);
}

TEST_F(SaveSystemTest, SaveFileThatIsADirectoryIsReportedAndTheGameGoesOn) {
  std::filesystem::create_directory(savePath());
  eng::LogCapture log;
  const SaveSystem s = launch();
  EXPECT_TRUE(log.contains(kCorrupt));
  EXPECT_TRUE(log.contains("OV Error: Save file write error, "));
  EXPECT_TRUE(isPlayerID(s.ovPlayerID));
  EXPECT_TRUE(std::filesystem::is_directory(savePath()));
}

TEST_F(SaveSystemTest, GeneratedIDsUseTheAlphabet) {
  const SaveSystem s;
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(isPlayerID(s.GeneratePlayerID()));
}
