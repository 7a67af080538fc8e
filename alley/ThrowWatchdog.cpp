// ThrowWatchdog: the rest, bounds and time-out rules of a throw.
#include "alley/ThrowWatchdog.h"

namespace alley {

using namespace eng::phys;

ThrowWatchdogRules watchdogRulesFor(const AlleyTuning& t) {
  ThrowWatchdogRules r;
  const float outer = t.kickback.x + t.kickback.thickness + 2.0f;
  // Below the lane slab but above the pit: a ball there fell through something.
  r.boundsMin = glm::vec3(-outer, -t.pit.depth - 2.0f, t.lane.foulLineZ - 6.0f);
  r.boundsMax = glm::vec3(outer, t.pit.backWallHeight + 10.0f, t.pit.endZ + 3.0f);
  return r;
}

void ThrowWatchdog::start() {
  elapsed_ = 0.0f;
  resting_ = 0.0f;
  verdict_ = Verdict::Running;
}

ThrowWatchdog::Verdict ThrowWatchdog::update(float dt, glm::vec3 pos, glm::vec3 vel) {
  if (verdict_ != Verdict::Running) return verdict_;
  elapsed_ += dt;
  resting_ = glm::length(vel) < rules_.restSpeed ? resting_ + dt : 0.0f;
  if (glm::any(glm::lessThan(pos, rules_.boundsMin)) || glm::any(glm::greaterThan(pos, rules_.boundsMax)))
    verdict_ = Verdict::LeftAlley;
  else if (resting_ >= rules_.restSeconds)
    verdict_ = Verdict::AtRest;
  else if (elapsed_ >= rules_.maxSeconds)
    verdict_ = Verdict::TooLong;
  return verdict_;
}

}  // namespace alley
