// MainScript pin shadows: a dark two-point line under each pin, from below its foot to below
// its head, so a standing pin casts nothing and a lying one its full length.
#include <cmath>
#include <string>

#include "Scripts/_Common/SceneLookup.h"
#include "Scripts/game/MainScript.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/simulation/Collider.h"
#include "engine/simulation/PhysicsScene.h"

using namespace eng;

namespace {
void drawLine(LineRenderer* line, const std::array<glm::vec3, 2>& ends) {
  if (!line) return;
  // With one end parked far away the line would cut across the screen to it: a pin half
  // over the deck's edge casts nothing instead.
  const bool parked = ends[0] == PinShadows::pinShadowOutPos || ends[1] == PinShadows::pinShadowOutPos;
  line->setPositionCount(2);
  line->setPosition(0, parked ? PinShadows::pinShadowOutPos : ends[0]);
  line->setPosition(1, parked ? PinShadows::pinShadowOutPos : ends[1]);
}
}  // namespace

void MainScript::FindPinShadows() {
  auto transformOf = [](const std::string& path) {
    GameObject* g = lookup::found(path);
    return g ? &g->transform() : nullptr;
  };
  for (std::size_t i = 0; i < shadows.pinShadowEnds.size(); ++i) {
    const std::string n = std::to_string(i);
    GameObject* line = lookup::found("PinShadows/" + n);
    shadows.pinShadowLineRend[i] = line ? line->GetComponent<LineRenderer>() : nullptr;
    shadows.pinTopPoint[i] = transformOf("PinsParent/" + n + "/topPoint");
    shadows.pinBottomPoint[i] = transformOf("PinsParent/" + n + "/bottomPoint");
    shadows.pinCenterPoint[i] = transformOf("PinsParent/" + n + "/centerPoint");
  }
  if (GameObject* trigger = lookup::found("Collisions/PinShadowTrigger"))
    shadows.pinShadowTriggerCol = trigger->GetComponent<Collider>();
}

void MainScript::PinShadowUpdate() {
  // Lines float a little above the volume under the deck that the rays hit.
  const glm::vec3 lift(0.0f, 0.92f, 0.0f);
  auto below = [&](const Transform* point) {
    RaycastHit hit;
    if (point && shadows.pinShadowTriggerCol &&
        shadows.pinShadowTriggerCol->Raycast(point->position(), glm::vec3(0.0f, -1.0f, 0.0f), 100.0f, hit))
      return hit.point + lift;
    return PinShadows::pinShadowOutPos;
  };
  for (std::size_t i = 0; i < shadows.pinShadowEnds.size(); ++i) {
    auto& ends = shadows.pinShadowEnds[i];
    // A pin in the pit or flying off casts nothing.
    if (!shadows.pinCenterPoint[i] || std::fabs(shadows.pinCenterPoint[i]->position().y) >= 3.0f) {
      ends = {PinShadows::pinShadowOutPos, PinShadows::pinShadowOutPos};
    } else {
      ends[0] = below(shadows.pinBottomPoint[i]);
      ends[1] = below(shadows.pinTopPoint[i]);
    }
    drawLine(shadows.pinShadowLineRend[i], ends);
  }
}

void MainScript::PinShadowReset() {
  for (std::size_t i = 0; i < shadows.pinShadowEnds.size(); ++i) {
    shadows.pinShadowEnds[i] = {PinShadows::pinShadowOutPos, PinShadows::pinShadowOutPos};
    drawLine(shadows.pinShadowLineRend[i], shadows.pinShadowEnds[i]);
  }
}
