// OnlineFixture: the real game headless with its web requests going to the recording twin or,
// given an address, to a server on loopback; the settings file of the test's own (absent).
#pragma once
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "Scripts/_Common/HighScoresScript.h"
#include "engine/platform/Http.h"
#include "engine/platform/HttpRecorder.h"
#include "engine/platform/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/game/GameFixture.h"

class OnlineTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    setenv("XDG_CONFIG_HOME", dataDir.c_str(), 1);
    unsetenv("ZIRKALO_SERVER_URL");
    unsetenv("ZIRKALO_HTTP_TIMEOUT");
    eng::Settings::reload();
  }
  void TearDown() override {
    GameTest::TearDown();
    unsetenv("ZIRKALO_SERVER_URL");
    unsetenv("ZIRKALO_HTTP_TIMEOUT");
    unsetenv("XDG_CONFIG_HOME");
    eng::Settings::reload();
  }
  // Points the game at a server (before start) instead of the recording twin.
  void useServer(const std::string& url) { setenv("ZIRKALO_SERVER_URL", url.c_str(), 1); }
  // The twin the game started with; null when it talks to a server.
  eng::HttpRecorder* recorder() { return dynamic_cast<eng::HttpRecorder*>(eng::Http::backend()); }

  HighScoresScript* board() { return controller() ? controller()->Leaderboard() : nullptr; }
  eng::GameObject* at(const std::string& path) { return eng::GameObject::Find(path); }
  // Switched on itself, whether or not its screen is the one on show.
  bool shown(const std::string& path) {
    eng::GameObject* g = at(path);
    return g && g->activeSelf();
  }
  std::string textAt(const std::string& path) {
    eng::GameObject* g = at(path);
    auto* t = g ? g->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  // Runs frames until the condition holds or `seconds` of real time pass (a real server
  // answers in real time, whatever the game clock does).
  // Frames at most as fast as real time: the network and the picture decoder run in it, and
  // headless frames left free would run the game's own time-outs (the promotion's loading
  // cover) out hundreds of times sooner, before a busy machine has answered.
  bool runUntilReal(const std::function<bool()>& cond, double seconds = 10.0) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    for (int frame = 1; !cond(); ++frame) {
      if (Clock::now() > end) return false;
      zk::headlessFrame();
      std::this_thread::sleep_until(start + std::chrono::duration<double>(frame * double(zk::kHeadlessFrame)));
    }
    return true;
  }

  static constexpr const char* kTable = "Canvas/A/HighScores/HighScoresParent/Panel";
  static std::string row(int i) { return std::string(kTable) + "/ScrollArea/Contents/Row" + std::to_string(i); }
};

// A 25-line body, best first: player "p<i>" named "NAME<i>" with count first - i.
inline std::string tableBody(int first, const std::string& idOf3 = "") {
  std::string body;
  for (int i = 0; i < 25; ++i)
    body += (i == 3 && !idOf3.empty() ? idOf3 : "p" + std::to_string(i)) + ",NAME" + std::to_string(i) + "," +
            std::to_string(first - i) + "\n";
  return body;
}
