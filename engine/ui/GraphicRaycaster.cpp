// GraphicRaycaster: the per-overlay hit-test switch.
#include "engine/ui/GraphicRaycaster.h"

#include "engine/scene/GameObject.h"

namespace eng {

// Walks up to the nearest raycaster and returns its enabled flag, while the second form does one
// step of a walk down.
bool GraphicRaycaster::allowsHits(const GameObject* obj) {
  for (const GameObject* g = obj; g; g = g->parent())
    if (auto* r = g->GetComponent<GraphicRaycaster>()) return r->enabled();
  return false;
}

bool GraphicRaycaster::allowsHits(const GameObject* obj, bool parentAllows) {
  auto* r = obj->GetComponent<GraphicRaycaster>();
  // An own raycaster overrides the parent's answer either way.
  return r ? r->enabled() : parentAllows;
}

}  // namespace eng
