// The settings file under the config folder, the environment over it, and the refusal of a bad
// file or member without ever logging a value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "OutsideFiles.h"
#include "platform/ScopedEnv.h"
#include "platform/TempDataFolder.h"

using eng::Settings;

namespace {

// A config folder of its own, with the settings file written as given.
class SettingsFile : public TempDataFolder {
 protected:
  void SetUp() override {
    // The base runs first because the override on the next line needs dir. The reload comes last,
    // so that the next read looks in this test's folder.
    TempDataFolder::SetUp();
    xdg_.emplace("XDG_CONFIG_HOME", dir.c_str());
    Settings::reload();
  }
  void TearDown() override {
    // The override ends before the reload, so the tests that follow don't go on reading from this
    // folder, which the base then tears down.
    xdg_.reset();
    Settings::reload();
    TempDataFolder::TearDown();
  }
  void write(const std::string& text) {
    // An existing folder is no error here, so a test may call this in a loop. The temporary stream
    // closes at the end of its statement, which puts the text on disk before the reload.
    std::filesystem::create_directories(dir + "/zirkalo");
    std::ofstream(dir + "/zirkalo/settings.json") << text;
    Settings::reload();
  }
  // The result is dereferenced unchecked, so the file must already exist: call write() first.
  std::string fileText() { return *eng::readFile(dir + "/zirkalo/settings.json"); }

 private:
  // Optional because the override can't be built with the fixture: dir is ready only after the
  // base's SetUp.
  std::optional<ScopedEnv> xdg_;
};

}  // namespace

TEST(SettingsLocation, FollowsXdgConfigThenHome) {
  ScopedEnv home("HOME", "/home/bowler");
  {
    // The trailing slash must not be doubled in the path.
    ScopedEnv xdg("XDG_CONFIG_HOME", "/xdg/config/");
    EXPECT_EQ(Settings::filePath(), "/xdg/config/zirkalo/settings.json");
  }
  // An unset, relative or empty XDG_CONFIG_HOME falls back to HOME. The cast lets the list deduce
  // one element type, which a bare nullptr beside string literals would prevent.
  for (const char* ignored : {static_cast<const char*>(nullptr), "relative/config", ""}) {
    ScopedEnv xdg("XDG_CONFIG_HOME", ignored);
    EXPECT_EQ(Settings::filePath(), "/home/bowler/.config/zirkalo/settings.json");
  }
  EXPECT_EQ(Settings::environmentName("server_url"), "ZIRKALO_SERVER_URL");
}

TEST_F(SettingsFile, EnvironmentOverFileOverDefault) {
  write(R"({"server_url": "https://file.example", "ads_fill": false, "retries": 3})");
  // Cleared so that a value from the shell running the tests can't win over the file.
  ScopedEnv unsetUrl("ZIRKALO_SERVER_URL", nullptr);
  EXPECT_EQ(Settings::text("server_url", "http://default"), "https://file.example");
  EXPECT_EQ(Settings::text("missing", "http://default"), "http://default");
  // Each default differs from the file's value, so a result of false or 3 can't be the default
  // slipping through.
  EXPECT_FALSE(Settings::flag("ads_fill", true));
  EXPECT_EQ(Settings::number("retries", 1), 3);
  {
    // No reload follows these three, yet they take effect: the environment is consulted after the
    // file was written and reloaded.
    ScopedEnv url("ZIRKALO_SERVER_URL", "https://env.example");
    ScopedEnv fill("ZIRKALO_ADS_FILL", "yes");
    ScopedEnv retries("ZIRKALO_RETRIES", "7.5");
    EXPECT_EQ(Settings::text("server_url", "http://default"), "https://env.example");
    EXPECT_TRUE(Settings::flag("ads_fill", false));
    EXPECT_EQ(Settings::number("retries", 1), 7.5);
  }
  // An empty variable is the same as none: the file's value stands.
  ScopedEnv empty("ZIRKALO_SERVER_URL", "");
  EXPECT_EQ(Settings::text("server_url", "http://default"), "https://file.example");
}

TEST_F(SettingsFile, NoFileMeansDefaultsSilently) {
  eng::LogCapture log;
  EXPECT_EQ(Settings::text("server_url", "http://default"), "http://default");
  EXPECT_EQ(log.text(), "");
}

TEST_F(SettingsFile, BadFileIsRefusedWholeAndKept) {
  // A string cut short, an array, a bare number and an empty file. Unlike the preference store,
  // nothing is salvaged from a damaged file.
  for (const char* bad : {"{\"server_url\": \"https://half", "[\"server_url\"]", "42", ""}) {
    write(bad);
    // Capturing after write() still catches the message, because the file is read at the first
    // lookup and not in reload().
    eng::LogCapture log;
    EXPECT_EQ(Settings::text("server_url", "http://default"), "http://default") << bad;
    EXPECT_EQ(Settings::text("other", "x"), "x");
    EXPECT_TRUE(log.contains("is not a JSON object; using the default settings")) << bad;
    EXPECT_TRUE(log.contains(Settings::filePath()));
    EXPECT_EQ(fileText(), bad) << "the file it could not read is left as it was";
  }
}

TEST_F(SettingsFile, WrongTypeIsRefusedOnceWithoutItsValue) {
  write(R"({"secret_key": 1234567, "ads_fill": "sometimes", "retries": "three"})");
  eng::LogCapture log;
  EXPECT_EQ(Settings::text("secret_key", "fallback"), "fallback");
  // Asked twice on purpose: the search at the end of the test expects the key in the log a single
  // time.
  EXPECT_EQ(Settings::text("secret_key", "fallback"), "fallback");
  EXPECT_TRUE(Settings::flag("ads_fill", true));
  EXPECT_EQ(Settings::number("retries", 2), 2);
  EXPECT_TRUE(log.contains("\"secret_key\" is not a string; using its default"));
  EXPECT_TRUE(log.contains("\"ads_fill\" is not true or false"));
  EXPECT_TRUE(log.contains("\"retries\" is not a number"));
  EXPECT_FALSE(log.contains("1234567"));
  const auto first = log.text().find("secret_key");
  EXPECT_EQ(log.text().find("secret_key", first + 1), std::string::npos) << log.text();
}

TEST_F(SettingsFile, MalformedEnvironmentFallsBackToFile) {
  write(R"({"ads_fill": true, "retries": 4})");
  // Neither value parses; "4x" shows that a leading number is not enough. The file's true and 4
  // differ from the defaults false and 1, so the fallback is seen to be the file.
  ScopedEnv fill("ZIRKALO_ADS_FILL", "maybe");
  ScopedEnv retries("ZIRKALO_RETRIES", "4x");
  eng::LogCapture log;
  EXPECT_TRUE(Settings::flag("ads_fill", false));
  EXPECT_EQ(Settings::number("retries", 1), 4);
  EXPECT_TRUE(log.contains("ZIRKALO_ADS_FILL is not a switch"));
  EXPECT_TRUE(log.contains("ZIRKALO_RETRIES is not a number"));
}

// A file the size of a disk is refused by its size, before a byte of it is read.
TEST_F(SettingsFile, AHugeFileIsRefusedUnread) {
  std::filesystem::create_directories(dir + "/zirkalo");
  // The bytes at the front are a complete object, so getting the default shows that the size
  // decided. write() would make a small file, hence the folder and reload by hand.
  zktest::writeSparse(Settings::filePath(), R"({"server_url":"https://big"})", zktest::kFourGiB);
  Settings::reload();
  eng::LogCapture log;
  EXPECT_EQ(Settings::text("server_url", "http://default"), "http://default");
  EXPECT_TRUE(log.contains("bytes, more than the")) << log.text();
  EXPECT_EQ(std::filesystem::file_size(Settings::filePath()), zktest::kFourGiB);
}

// The web time-outs: what lies outside 1 to 600 seconds would fail every request or let one
// hang for ever, so it is refused, once, and the default used.
TEST_F(SettingsFile, RangedNumbersRefuseWhatLiesOutside) {
  struct Case {
    const char* json;
    double expected;
  };
  // 30 is the default and also marks a refusal below, so no accepted case may expect 30. Both ends
  // belong to the range: 1 and 600 pass, 0 and 600.5 don't. The quoted 45 is refused for its type.
  const Case cases[] = {{"1e300", 30}, {"0", 30}, {"-1e300", 30}, {"600.5", 30}, {"\"45\"", 30},
                        {"1", 1},      {"600", 600}, {"45", 45}, {"2.5", 2.5}};
  for (const Case& c : cases) {
    write(std::string(R"({"http_timeout":)") + c.json + "}");
    eng::LogCapture log;
    EXPECT_EQ(Settings::number("http_timeout", 30, 1, 600), c.expected) << c.json;
    EXPECT_EQ(Settings::number("http_timeout", 30, 1, 600), c.expected) << c.json;
    const bool refused = c.expected == 30;
    EXPECT_EQ(log.contains("http_timeout"), refused) << c.json << log.text();
    if (refused) {
      // The first and last positions agree only if the key occurs once, although it was read
      // twice.
      EXPECT_EQ(log.text().find("http_timeout"), log.text().rfind("http_timeout")) << "said once";
    }
  }
  // The environment is held to the same range.
  write("{}");
  ScopedEnv env("ZIRKALO_HTTP_TIMEOUT", "1e300");
  EXPECT_EQ(Settings::number("http_timeout", 30, 1, 600), 30);
}
