// PhysicsService: not wired into the loop yet.
#include "app/Services.h"

namespace zk {

void installPhysics(const Options&) {}
void shutdownPhysics() {}


}  // namespace zk
