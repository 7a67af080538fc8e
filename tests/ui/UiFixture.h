// A clean world, screen, clock and input for each UI test, with builders for canvases and
// elements and a frame that runs the way the main loop does (input, updates, UI events).
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiScreen.h"

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::World::reset();
    eng::SceneManager::reset();
    eng::Time::reset();
    eng::InputFeed::reset();
    eng::EventSystem::instance().reset();
    eng::UiScreen::reset();
    eng::Sprites::clear();
    eng::RectTransform::rootSize() = {540.0f, 960.0f};
    eng::World::createScene("ui");
  }
  void TearDown() override {
    eng::World::reset();
    eng::EventSystem::instance().reset();
    eng::InputFeed::reset();
    eng::UiScreen::reset();
  }

  static eng::GameObject* canvas(const std::string& name, int sortingOrder = 0, bool raycaster = true) {
    eng::GameObject* g = eng::GameObject::Create(name, nullptr, true);
    g->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    if (raycaster) g->AddComponent<eng::GraphicRaycaster>();
    return g;
  }
  // An element anchored at its parent's centre, placed by its centre.
  static eng::GameObject* rect(const std::string& name, eng::GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    eng::GameObject* g = eng::GameObject::Create(name, &parent->transform(), true);
    g->rectTransform()->anchoredPosition = pos;
    g->rectTransform()->sizeDelta = size;
    return g;
  }
  static eng::UIImage* image(const std::string& name, eng::GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    return rect(name, parent, pos, size)->AddComponent<eng::UIImage>();
  }

  // One frame: input for the frame, component updates, then the UI's pointer events.
  void frame() {
    eng::InputFeed::beginFrame();
    script.step(eng::Time::realtimeSinceStartup);
    eng::World::update();
    eng::Scheduler::instance().runDueInvokes();
    eng::Scheduler::instance().resumeTasks();
    eng::World::lateUpdate();
    eng::EventSystem::instance().process();
    eng::World::flushDestroyed();
    eng::Time::advance(1.0f / 60.0f);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Runs frames until the script has fed everything, plus one.
  void runScript() {
    for (int i = 0; i < 600 && !script.done(); ++i) frame();
    frame();
  }

  eng::InputScript script;
};
