// DecorMotion: the bob, the glide and the spin of 3D decorations.
#include "Scripts/decor/DecorMotion.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Scripts/decor/Waves.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiJson.h"

using namespace eng;

// Moves, spins and pulses decorations from real time. The two offset motions share one base, which
// stores the starting position on Awake and each frame adds the offset its subclass computes, on
// the flagged axes. The spin adds up frame by frame instead, while its pulse is computed directly
// from the clock.
void LocalOffsetMotion::Awake() { start_ = transform().localPosition; }

void LocalOffsetMotion::Update() {
  const float offset = OffsetAt(Time::realtimeSinceStartup);
  const glm::bvec3 axes = Axes();
  // Each flagged axis is rebuilt from the stored start, so errors don't build up; the other axes
  // are left for other code to move.
  glm::vec3& p = transform().localPosition;
  for (int i = 0; i < 3; ++i)
    if (axes[i]) p[i] = start_[i] + offset;
}

void BobAnimObjects::configure(const nlohmann::json& j) {
  uijson::read(j, "isFlipped", isFlipped);
  uijson::read(j, "xVal", xVal);
  uijson::read(j, "yVal", yVal);
  uijson::read(j, "zVal", zVal);
  uijson::read(j, "speedVal", speedVal);
  uijson::read(j, "distanceVal", distanceVal);
}

// Half the distance goes to each side: with distanceVal 10 the offset runs from -5 to 5, and a
// sine of 1 gives -5, or 5 when flipped.
float BobAnimObjects::OffsetAt(double realTime) const {
  const float s = static_cast<float>(std::sin(realTime * speedVal));
  return s * distanceVal * (isFlipped ? 0.5f : -0.5f);
}

void PingPongAnimObjects::configure(const nlohmann::json& j) {
  uijson::read(j, "isFlipped", isFlipped);
  uijson::read(j, "x", x);
  uijson::read(j, "y", y);
  uijson::read(j, "z", z);
  uijson::read(j, "speed", speed);
  uijson::read(j, "distance", distance);
}

float PingPongAnimObjects::OffsetAt(double realTime) const {
  // Taking off half the distance centres the wave: at distance 10, a wave value of 10 becomes 5,
  // negated unless flipped.
  const float w = waves::tri(realTime * speed, distance) - 0.5f * distance;
  return isFlipped ? w : -w;
}

void RotateObject::configure(const nlohmann::json& j) {
  uijson::read(j, "bAnimScale", bAnimScale);
  const auto it = j.find("rotationDir");
  // A missing key keeps the current rotation; a malformed one is reported and keeps it too.
  if (it == j.end()) return;
  if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() && (*it)[2].is_number())
    rotationDir = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
  else
    uijson::badKey("rotationDir", it->dump());
}

// Ranges from 0.8 to 1.2, one pulse about every 1.57 seconds.
float RotateObject::ScaleAt(double realTime) { return 1.0f + 0.2f * static_cast<float>(std::sin(realTime * 4.0)); }

void RotateObject::Update() {
  Transform& t = transform();
  t.rotate(rotationDir * Time::unscaledDeltaTime);
  if (bAnimScale) {
    const float s = ScaleAt(Time::realtimeSinceStartup);
    t.localScale.x = s;
    t.localScale.y = s;
  }
}
