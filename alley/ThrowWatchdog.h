// ThrowWatchdog: makes sure no throw can hang. Every launched ball is meant to reach the end
// trigger; one that comes to rest on the lane, or leaves the alley, or simply takes far too long
// is closed as if it had reached the end. The game feeds it the ball each frame until then.
#pragma once
#include <glm/glm.hpp>

#include "alley/AlleyTuning.h"

namespace alley {

struct ThrowWatchdogRules {
  float restSpeed = 0.5f;    // slower than this counts as at rest (units/s)
  float restSeconds = 3.0f;  // at rest this long: close
  float maxSeconds = 20.0f;  // a throw never runs longer than this before the end
  glm::vec3 boundsMin{-9.0f, -4.0f, -12.0f};  // outside this box the ball has left the alley
  glm::vec3 boundsMax{9.0f, 20.0f, 125.0f};
};

ThrowWatchdogRules watchdogRulesFor(const AlleyTuning& t);

class ThrowWatchdog {
 public:
  enum class Verdict { Running, AtRest, LeftAlley, TooLong };

  explicit ThrowWatchdog(const ThrowWatchdogRules& rules = {}) : rules_(rules) {}
  void start();
  // Returns Running while the throw should go on; any other verdict once, and then again on
  // every later call until start().
  Verdict update(float dt, glm::vec3 ballPos, glm::vec3 ballVel);

 private:
  ThrowWatchdogRules rules_;
  float elapsed_ = 0.0f;
  float resting_ = 0.0f;
  Verdict verdict_ = Verdict::Running;
};

}  // namespace alley
