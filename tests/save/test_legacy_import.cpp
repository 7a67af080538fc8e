// The one-time import of the values older versions kept in the preference store.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Scripts/game/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "platform/TempDataFolder.h"

using eng::Prefs;
using LegacyImportTest = TempDataFolder;

// Each stored value differs from the record's default, and the numeric ones differ from one
// another, so a key that is skipped or lands in the wrong numeric member fails a check. The folder
// holds no save.dat, which is what sends Load to the preference store.
TEST_F(LegacyImportTest, EveryKeyReachesItsMember) {
  const char* const names[] = {"P0", "P1", "P2", "P3"};
  for (int i = 0; i < 4; ++i) {
    Prefs::setString("playerName" + std::to_string(i), names[i]);
    // Gives 4, 5, 6 and 7, none equal to the defaults 0, 2, 4 and 6 at the same place.
    Prefs::setInt("curSelectedBall" + std::to_string(i), 4 + i);
    Prefs::setInt("randomBallEnabled" + std::to_string(i), 0);
  }
  Prefs::setInt("soundEnabled", 0);
  Prefs::setInt("soundCheersEnabled", 0);
  Prefs::setFloat("musicVol", 0.2f);
  Prefs::setInt("spinAfterThrow", 0);
  Prefs::setInt("totalTimePlayed", 3600);
  Prefs::setInt("totalSparesVal", 11);
  Prefs::setInt("totalStrikesVal", 12);
  Prefs::setInt("totalThrowsVal", 130);
  Prefs::setInt("totalGamesPlayed", 6);
  Prefs::setInt("totalScore", 900);
  Prefs::setInt("bestScore", 201);
  Prefs::setInt("randomAlleyEnabled", 0);
  Prefs::setInt("selectedGround", 2);
  Prefs::setInt("selectedMask", 3);

  const SaveSystem s = SaveSystem().Load();
  EXPECT_EQ(s.playerNames, (std::array<std::string, 4>{"P0", "P1", "P2", "P3"}));
  EXPECT_EQ(s.selectedBall, (std::array<int, 4>{4, 5, 6, 7}));
  EXPECT_EQ(s.randomBall, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_FALSE(s.soundEnabled || s.soundCheersEnabled || s.spinAfterThrow || s.randomAlleyOn);
  EXPECT_EQ(s.musicVolVal, 0.2f);
  EXPECT_EQ(s.timePlayed, 3600);
  EXPECT_EQ(s.tpTotalSpares, 11);
  EXPECT_EQ(s.tpTotalStrikes, 12);
  EXPECT_EQ(s.tpTotalThrows, 130);
  EXPECT_EQ(s.tpGamesPlayed, 6);
  EXPECT_EQ(s.tpTotalScore, 900);
  EXPECT_EQ(s.tpBestScore, 201);
  EXPECT_EQ(s.selectedGround, 2);
  EXPECT_EQ(s.selectedMask, 3);
  // Keys without a legacy twin keep their defaults, and the old keys are left in place.
  EXPECT_EQ(s.tpTotal300 + s.ttBestScore + s.ballsUnlocked[0] + s.lusXpForProgress, 0);
  EXPECT_TRUE(s.bShowHelp);
  EXPECT_EQ(Prefs::getInt("bestScore"), 201);
}

// The import compares with exactly 1, so 2 and -1 read as false. The member defaults to true, so
// each false result also proves that the stored number was used.
TEST_F(LegacyImportTest, BoolsAreTrueOnlyForOne) {
  struct Case {
    int stored;
    bool expected;
  };
  for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    Prefs::setInt("soundEnabled", c.stored);
    // Load has just written a save.dat, and while that exists the next pass would read it instead
    // of the changed preference. On the first pass there is nothing to remove, which is no error.
    std::filesystem::remove(file("save.dat"));
    EXPECT_EQ(SaveSystem().Load().soundEnabled, c.expected) << c.stored;
  }
}

// Only a group of exactly 1 shifts the ball: 3 becomes 3 + 8 = 11. Groups 0 and 2 and an absent
// key leave it at 3.
TEST_F(LegacyImportTest, SecondBallGroupAddsEight) {
  struct Case {
    int group;  // -1: key absent
    int expected;
  };
  Prefs::setInt("curSelectedBall0", 3);
  for (const Case c : {Case{1, 11}, Case{0, 3}, Case{2, 3}, Case{-1, 3}}) {
    // The negative group is a marker and is never stored. The delete is needed because the case
    // before it left a 2 under the key.
    if (c.group < 0) {
      Prefs::deleteKey("ballSelectionGroup0");
    } else {
      Prefs::setInt("ballSelectionGroup0", c.group);
    }
    std::filesystem::remove(file("save.dat"));
    EXPECT_EQ(SaveSystem().Load().selectedBall[0], c.expected) << c.group;
  }
}

// Works out the expected values by making the same draws from the same seed: ten for the ID, then
// one each for players 1 to 3. Player 0 gets ball 0 without a draw. An added, dropped or reordered
// draw in Load shifts what follows and fails here.
TEST_F(LegacyImportTest, IDThenRandomBallsAreDrawnInPlayerOrder) {
  eng::Random::seed(99);
  std::string id;
  const std::string alphabet = SaveSystem().characters;
  for (int i = 0; i < 10; ++i) id += alphabet[eng::Random::range(0, 32)];
  const int b1 = eng::Random::range(0, 8), b2 = eng::Random::range(0, 8), b3 = eng::Random::range(0, 8);

  // Rewinds the generator, so that Load starts from the same first draw.
  eng::Random::seed(99);
  const SaveSystem s = SaveSystem().Load();
  EXPECT_EQ(s.ovPlayerID, id);
  EXPECT_EQ(s.selectedBall, (std::array<int, 4>{0, b1, b2, b3}));
}

// Another writer of the store put numbers in other forms; they read as the save file reads them.
TEST_F(LegacyImportTest, NumbersInAnotherFormReadAsTheSaveFileReadsThem) {
  // The temporary stream closes at the end of the statement, so the whole file is on disk before
  // the store is reset.
  std::ofstream(file("prefs.json"))
      << R"({"totalScore":15000.0,"totalGamesPlayed":1.2e2,"musicVol":1,"soundEnabled":1.0,"bestScore":2.5})";
  Prefs::reset();
  eng::LogCapture log;
  const SaveSystem s = SaveSystem().Load();
  EXPECT_EQ(s.tpTotalScore, 15000);
  // 1.2e2 is the whole number 120, so the exponent form is accepted for an int.
  EXPECT_EQ(s.tpGamesPlayed, 120);
  EXPECT_EQ(s.musicVolVal, 1.0f);
  EXPECT_TRUE(s.soundEnabled);
  // Not a whole number: the default stays, and the log says what was lost.
  EXPECT_EQ(s.tpBestScore, 0);
  EXPECT_TRUE(log.contains("'bestScore': 2.5 does not fit")) << log.text();
}
