// GameLoop: the stage lists and the engine's own stages.
#include "app/GameLoop.h"

#include <array>

#include "app/QuitSignal.h"
#include "engine/core/Application.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace zk {

// Keeps a list of jobs for each stage and runs the lists once a frame, in between the engine's own
// steps. add appends, so the jobs of one stage run in the order they were added. Count only sizes
// the array and is no stage to add to.
std::vector<std::function<void()>>& GameLoop::stage(Stage s) {
  static std::array<std::vector<std::function<void()>>, static_cast<size_t>(Stage::Count)> stages;
  return stages[static_cast<size_t>(s)];
}

void GameLoop::add(Stage s, std::function<void()> fn) { stage(s).push_back(std::move(fn)); }

void GameLoop::frame(float realDt) {
  auto run = [](Stage s) {
    // A job must not add to the stage being run: push_back can move the vector this loop is
    // walking.
    for (auto& fn : stage(s)) fn();
  };
  if (quitSignalled()) eng::Application::Quit();
  run(Stage::Input);
  eng::Time::advance(realDt);
  eng::SceneManager::update();
  run(Stage::Scenes);
  run(Stage::Ui);
  run(Stage::Physics);
  eng::World::update();
  run(Stage::Update);
  eng::Scheduler::instance().runDueInvokes();
  eng::Scheduler::instance().resumeTasks();
  run(Stage::Timers);
  eng::World::lateUpdate();
  run(Stage::LateUpdate);
  run(Stage::Render);
  eng::Scheduler::instance().resumeEndOfFrame();
  run(Stage::EndOfFrame);
  eng::World::flushDestroyed();
  run(Stage::Cleanup);
}

void GameLoop::reset() {
  for (size_t i = 0; i < static_cast<size_t>(Stage::Count); ++i) stage(static_cast<Stage>(i)).clear();
}

}  // namespace zk
