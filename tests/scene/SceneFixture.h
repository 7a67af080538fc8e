// A clean world and clock for each scene test, and a component that records its call-backs.
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

// Gives each scene test an empty world, a clock that moves when told to, and a Probe whose
// call-backs append "label.Method" to one shared list. The list is static, so it outlives the
// scenes and still holds the lines of destroyed objects, and SetUp has to clear it. Tests change
// the scene, step it with frame() and compare the list in order.
struct CallLog {
  static std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
  }
};

class Probe : public eng::Component {
  ZK_COMPONENT(Probe)
 public:
  std::string label = "p";
  // Without a "label" in the scene file the current one stays.
  void configure(const nlohmann::json& j) override { label = j.value("label", label); }
  void Awake() override { say("Awake"); }
  void OnEnable() override { say("OnEnable"); }
  void OnDisable() override { say("OnDisable"); }
  void Start() override { say("Start"); }
  void Update() override { say("Update"); }
  void OnDestroy() override { say("OnDestroy"); }

 private:
  void say(const char* what) { CallLog::lines().push_back(label + "." + what); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::World::reset();
    eng::SceneManager::reset();
    eng::Time::reset();
    // Cleared after the world reset, which can destroy leftover probes and so add lines of its
    // own.
    CallLog::lines().clear();
    // Scene files refer to the component by this name.
    eng::ComponentRegistry::add<Probe>("Probe");
    eng::World::createScene("test");
  }
  void TearDown() override { eng::World::reset(); }
  // One frame of the main loop as far as the scene is concerned.
  void frame(float dt = 1.0f / 60.0f) {
    // Time moves first, so the updates and timers of this frame see the new time.
    eng::Time::advance(dt);
    eng::SceneManager::update();
    eng::World::update();
    eng::Scheduler::instance().runDueInvokes();
    eng::Scheduler::instance().resumeTasks();
    eng::World::lateUpdate();
    eng::Scheduler::instance().resumeEndOfFrame();
    // Destruction comes last, so an object destroyed during the frame stays valid until the passes
    // are over.
    eng::World::flushDestroyed();
  }
  std::vector<std::string>& calls() { return CallLog::lines(); }
};
