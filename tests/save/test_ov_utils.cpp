// The logging convention, the random sign and the build settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Scripts/game/Config.h"
#include "Scripts/_Common/OVUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Settings.h"
#include "platform/ScopedEnv.h"
#include "engine/platform/UrlOpener.h"

namespace {

// The text is an owned copy, because the sink is handed only a view that need not outlive the
// call.
struct Line {
  eng::LogLevel level;
  std::string text;
};

// Records every log line with its level while it lives.
class LevelCapture {
 public:
  // The sink holds this object's address, so the capture must stay where it was built. The sink it
  // replaces is kept for the destructor.
  LevelCapture() {
    previous_ = eng::log::setSink([this](eng::LogLevel l, std::string_view t) { lines.push_back({l, std::string(t)}); });
  }
  // Without this, later log lines would be pushed into a destroyed vector.
  ~LevelCapture() { eng::log::setSink(std::move(previous_)); }
  std::vector<Line> lines;

 private:
  eng::log::Sink previous_;
};

}  // namespace

// Six calls give five lines: a null C string logs as an empty message, while the call with log
// type 2 leaves no line at all.
TEST(OVUtils, DebugLogPrefixesAndLevels) {
  LevelCapture cap;
  OVUtils::DebugLog("plain");
  OVUtils::DebugLog(std::string("bad"), LogType::Error);
  OVUtils::DebugLog(42, LogType::Normal);
  OVUtils::DebugLog(0.75f, LogType::Error);
  OVUtils::DebugLog(static_cast<const char*>(nullptr));
  OVUtils::DebugLog("dropped", static_cast<LogType>(2));
  // Fatal on purpose, since the indexing below would run past the end of a shorter list.
  ASSERT_EQ(cap.lines.size(), 5u);
  EXPECT_EQ(cap.lines[0].text, "OV Debug: plain");
  EXPECT_EQ(cap.lines[0].level, eng::LogLevel::Info);
  EXPECT_EQ(cap.lines[1].text, "OV Error: bad");
  EXPECT_EQ(cap.lines[1].level, eng::LogLevel::Error);
  EXPECT_EQ(cap.lines[2].text, "OV Debug: 42");
  EXPECT_EQ(cap.lines[3].text, "OV Error: 0.75");
  EXPECT_EQ(cap.lines[4].text, "OV Debug: ");
}

// The fixed seed makes the run repeatable. A fair sign gives about 500 of each in 1000 draws with
// a spread near 16, so the bound of 400 leaves wide room.
TEST(OVUtils, RandomSignIsNeverZeroAndTakesBothValues) {
  eng::Random::seed(1);
  int minus = 0, plus = 0;
  for (int i = 0; i < 1000; ++i) {
    const int v = OVUtils::GetRandomOneOrMinusOne();
    // Has to come before the tally, which would count a zero as a plus.
    ASSERT_TRUE(v == -1 || v == 1) << v;
    (v < 0 ? minus : plus)++;
  }
  EXPECT_GT(minus, 400);
  EXPECT_GT(plus, 400);
}

TEST(Config, ServerAddressDefaultsToTheLocalServerWithoutTrailingSlash) {
  // Points at a folder that does not exist, so a settings file on the machine running the test
  // can't supply an address.
  ScopedEnv config("XDG_CONFIG_HOME", "/nonexistent-config");
  eng::Settings::reload();
  {
    ScopedEnv url("ZIRKALO_SERVER_URL", nullptr);
    EXPECT_EQ(Config::LEADERBOARD_URL(), "http://127.0.0.1:8088");
  }
  // Two slashes show that all trailing ones are cut, not just one. Both addresses below come from
  // this one variable.
  ScopedEnv url("ZIRKALO_SERVER_URL", "https://scores.example//");
  EXPECT_EQ(Config::LEADERBOARD_URL(), "https://scores.example");
  EXPECT_EQ(Config::PROMO_URL(), "https://scores.example");
  eng::Settings::reload();
}

// The rate suffix is checked joined to the game's address, as it is only a tail.
TEST(Config, LinkAddressesAreWebPagesAndCanBeOverridden) {
  for (const std::string& url : {Config::URL_GAME(), Config::URL_GAME() + Config::URL_IOS_RATE_SUFFIX(),
                                 Config::URL_OV_WEBSITE(), Config::URL_PRIVACY_POLICY(), Config::URL_TWITTER(),
                                 Config::URL_YOUTUBE(), Config::URL_FB_PAGE(), Config::URL_GMG_STORE()})
    EXPECT_TRUE(eng::isWebAddress(url)) << url;
  // No reload follows, so this also shows that the environment is looked up on each call. The
  // check after it is not fatal, so the variable is always unset again.
  setenv("ZIRKALO_URL_PRIVACY_POLICY", "https://elsewhere.example/privacy", 1);
  EXPECT_EQ(Config::URL_PRIVACY_POLICY(), "https://elsewhere.example/privacy");
  unsetenv("ZIRKALO_URL_PRIVACY_POLICY");
}
