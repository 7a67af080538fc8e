// PhysicsService: the physics world under the scene, its components, and its step in the
// Physics stage of each frame (on the scaled frame time, so a paused game does not move).
#include "app/GameLoop.h"
#include "app/Services.h"
#include "engine/core/Time.h"
#include "alley/AlleyTuning.h"
#include "engine/simulation/PhysicsScene.h"
#include "engine/simulation/SimulationComponents.h"

namespace zk {

void installPhysics(const Options&) {
  eng::registerSimulationComponents();
  eng::PhysicsScene::create(alley::loadAlleyTuning().worldSettings());
  GameLoop::add(Stage::Physics, [] {
    if (eng::PhysicsScene* scene = eng::PhysicsScene::instance()) scene->step(eng::Time::deltaTime);
  });
}

void shutdownPhysics() { eng::PhysicsScene::destroy(); }

}  // namespace zk
