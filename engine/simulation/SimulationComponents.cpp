// registerSimulationComponents: the physics component types by scene-file name.
#include "engine/simulation/SimulationComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/simulation/Collider.h"
#include "engine/simulation/Rigidbody.h"

namespace eng {

void registerSimulationComponents() {
  ComponentRegistry::add<Rigidbody>("Rigidbody");
  ComponentRegistry::add<BoxCollider>("BoxCollider");
  ComponentRegistry::add<SphereCollider>("SphereCollider");
}

}  // namespace eng
