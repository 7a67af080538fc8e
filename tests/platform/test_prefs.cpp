// The preference store: typed values that survive a restart, strict types, deletion, and
// recovery from a damaged file.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/Prefs.h"
#include "platform/TempDataFolder.h"

using eng::Prefs;
using PrefsTest = TempDataFolder;

TEST_F(PrefsTest, ValuesSurviveARestartWithoutAnExplicitSave) {
  Prefs::setInt("startupCounter", 3);
  Prefs::setFloat("musicVol", 0.3f);
  Prefs::setString("playerName0", "Zoë \"Z\"");
  Prefs::setInt("startupCounter", 4);
  Prefs::reset();

  EXPECT_EQ(Prefs::getInt("startupCounter"), 4);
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

TEST_F(PrefsTest, CorruptFileIsLoggedAndReplacedByAnEmptyStore) {
  for (const char* bad : {"{\"a\":1", "[1,2]", "\xff\xfe"}) {
    ASSERT_FALSE(eng::writeFileAtomically(file("prefs.json"), bad));
    Prefs::reset();
    eng::LogCapture log;
    EXPECT_FALSE(Prefs::hasKey("a")) << bad;
    EXPECT_TRUE(log.contains("is corrupt")) << bad;

    Prefs::setInt("a", 2);
    Prefs::reset();
    EXPECT_EQ(Prefs::getInt("a"), 2) << bad;
  }
}

TEST_F(PrefsTest, WriteFailureIsLoggedAndTheValueKeptForThisRun) {
  std::filesystem::create_directory(file("prefs.json"));
  Prefs::reset();
  eng::LogCapture log;
  Prefs::setInt("a", 9);
  EXPECT_TRUE(log.contains("Preferences write error"));
  EXPECT_EQ(Prefs::getInt("a"), 9);
  EXPECT_FALSE(Prefs::save());
}
