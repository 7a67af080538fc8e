// The URL opener: only web addresses reach the backend, refusals are logged, a failing
// backend is reported, and the record keeps what was handed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

using eng::UrlOpener;

namespace {

// Swaps the process-wide UrlOpener backend for one that stores each address in handed and reports
// success, so no browser starts. Tests compare three things: what open() returns, what reached the
// backend, and what UrlOpener's own record holds. TearDown removes the backend because its lambda
// holds this, which dangles once the fixture is gone.
struct UrlOpenerTest : ::testing::Test {
  std::vector<std::string> handed;
  void SetUp() override {
    UrlOpener::clearRecord();
    UrlOpener::setBackend([this](const std::string& url) {
      handed.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    UrlOpener::setBackend(nullptr);
    UrlOpener::clearRecord();
  }
};

}  // namespace

TEST_F(UrlOpenerTest, OpensOnlyWebAddresses) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://zirkalo.example/", true},
      {"http://zirkalo.example", true},
      {"HTTPS://Zirkalo.Example/privacy?x=1#top", true},
      {"https://user@zirkalo.example:8443/a", true},
      {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},
      {"javascript:alert(1)", false},
      {"mailto:a@b.c", false},
      {"steam://run/1", false},
      {"https:zirkalo.example", false},
      {"https://", false},
      {"http:///etc/passwd", false},
      {"https://user@/x", false},
      {"https://:443/", false},
      {"https://zirkalo.example/a b", false},
      {"https://zirkalo.example/\n--help", false},
      {" https://zirkalo.example/", false},
      {"-https://zirkalo.example/", false},
      {"", false},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    eng::LogCapture log;
    EXPECT_EQ(UrlOpener::open(c.url), c.opens) << c.url;
    EXPECT_EQ(log.contains("refused"), !c.opens) << c.url;
    if (c.opens) expected.push_back(c.url);
  }
  // Same order and same spelling: the upper-case address is handed over unchanged.
  EXPECT_EQ(handed, expected);
  EXPECT_EQ(UrlOpener::opened(), expected);
}

TEST_F(UrlOpenerTest, ARefusalLogsNoControlCharacters) {
  eng::LogCapture log;
  // Logged raw, the line break would let the address start a log line of its own.
  UrlOpener::open("file:///x\nOV Debug: forged line");
  EXPECT_EQ(log.text().find("\nOV Debug: forged"), std::string::npos);
}

TEST_F(UrlOpenerTest, ABackendFailureIsReportedAndTheRecordStaysTrue) {
  UrlOpener::setBackend([](const std::string&) { return false; });
  eng::LogCapture log;
  EXPECT_FALSE(UrlOpener::open("https://zirkalo.example/"));
  EXPECT_TRUE(log.contains("could not open"));
  // Without a backend the address is only recorded, and that counts as opened.
  UrlOpener::setBackend(nullptr);
  EXPECT_TRUE(UrlOpener::open("https://zirkalo.example/games"));
  // Two entries: the address whose backend failed is recorded too.
  EXPECT_EQ(UrlOpener::opened().size(), 2u);
}
