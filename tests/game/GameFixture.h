// Runs the real game headless from its start-up scene, in a fresh data folder per test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Scripts/game/MainScript.h"
#include "app/Game.h"
#include "app/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int n = 0;
    dataDir = std::filesystem::temp_directory_path() /
              ("zk_game_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
    std::filesystem::remove_all(dataDir);
    eng::log::setConsoleLevel(eng::LogLevel::Error);
    eng::SceneManager::setSceneFolder(std::string(ZK_SOURCE_DIR) + "/assets/scenes");
    eng::lookupMisses().clear();
  }
  void TearDown() override {
    zk::shutdownGame();
    std::filesystem::remove_all(dataDir);
  }
  void start() {
    zk::Options o;
    o.headless = true;
    o.dataDir = dataDir.string();
    o.seed = 1;
    // The consent question and the ads would sit over every screen: the ad tests turn them on.
    o.noAds = true;
    zk::startGame(o);
  }
  // Frames until the condition holds or the game clock passes the limit.
  bool runUntil(const std::function<bool()>& cond, double limit = 30.0) {
    while (eng::Time::time < limit) {
      if (cond()) return true;
      zk::headlessFrame();
    }
    return cond();
  }
  void runFor(double seconds) {
    const double end = eng::Time::realtimeSinceStartup + seconds;
    while (eng::Time::realtimeSinceStartup < end - 1e-9) zk::headlessFrame();
  }
  // Looks the controller up without counting as the game's own look-up.
  MainScript* controller() {
    auto* main = eng::World::findScene("main");
    auto* g = main ? main->findRoot("MainScriptObj") : nullptr;
    return g ? g->GetComponent<MainScript>() : nullptr;
  }
  // Starts the game and runs it until the main menu rests on screen.
  MainScript* startToMenu() {
    start();
    EXPECT_TRUE(runUntil([&] {
      auto* m = controller();
      return m && m->levelLoadingDone && MainScript::btnAnimValue == 0.0f;
    }));
    return controller();
  }
  // One frame with the back key released in it.
  void pressBack() {
    eng::InputFeed::beginFrame();
    eng::InputFeed::keyDown(eng::Key::Escape);
    eng::InputFeed::keyUp(eng::Key::Escape);
    zk::GameLoop::frame(zk::kHeadlessFrame);
  }
  // Runs until the transition in progress has finished.
  void settle(MainScript* m) {
    runUntil([&] { return MainScript::btnAnimValue == m->btnAnimTarget && m->screenToGoAfterMenuAnim == Parda::Null &&
                          !MainScript::bAnimateGui; },
             eng::Time::time + 5.0);
  }
  std::filesystem::path dataDir;
};
