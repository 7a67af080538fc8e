// MainScript pin shadows: a dark two-point line under each pin, from below its foot to below
// its head, so a standing pin casts nothing and a lying one its full length.
#include <cmath>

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
  const bool parked = ends[0] == MainScript::pinShadowOutPos || ends[1] == MainScript::pinShadowOutPos;
  line->setPositionCount(2);
  line->setPosition(0, parked ? MainScript::pinShadowOutPos : ends[0]);
  line->setPosition(1, parked ? MainScript::pinShadowOutPos : ends[1]);
}
}  // namespace

void MainScript::PinShadowUpdate() {
  // Lines float a little above the volume under the deck that the rays hit.
  const glm::vec3 lift(0.0f, 0.92f, 0.0f);
  auto below = [&](const Transform* point) {
    RaycastHit hit;
    if (point && pinShadowTriggerCol &&
        pinShadowTriggerCol->Raycast(point->position(), glm::vec3(0.0f, -1.0f, 0.0f), 100.0f, hit))
      return hit.point + lift;
    return pinShadowOutPos;
  };
  for (std::size_t i = 0; i < pinShadowEnds.size(); ++i) {
    auto& ends = pinShadowEnds[i];
    // A pin in the pit or flying off casts nothing.
    if (!pinCenterPoint[i] || std::fabs(pinCenterPoint[i]->position().y) >= 3.0f) {
      ends = {pinShadowOutPos, pinShadowOutPos};
    } else {
      ends[0] = below(pinBottomPoint[i]);
      ends[1] = below(pinTopPoint[i]);
    }
    drawLine(pinShadowLineRend[i], ends);
  }
}

void MainScript::PinShadowReset() {
  for (std::size_t i = 0; i < pinShadowEnds.size(); ++i) {
    pinShadowEnds[i] = {pinShadowOutPos, pinShadowOutPos};
    drawLine(pinShadowLineRend[i], pinShadowEnds[i]);
  }
}
