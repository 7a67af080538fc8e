// DecorMotion: the bob, the glide and the spin of 3D decorations.
#include "Scripts/DecorMotion.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Scripts/Waves.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiJson.h"

using namespace eng;

namespace {

// Sets the flagged coordinates of `p` to start + offset.
glm::vec3 offsetAxes(glm::vec3 p, const glm::vec3& start, float offset, bool x, bool y, bool z) {
  // An axis without its flag keeps the value it has now, not the starting one, so other code may
  // move the object along it.
  if (x) p.x = start.x + offset;
  if (y) p.y = start.y + offset;
  if (z) p.z = start.z + offset;
  return p;
}

}  // namespace

void BobAnimObjects::configure(const nlohmann::json& j) {
  uijson::read(j, "isFlipped", isFlipped);
  uijson::read(j, "xVal", xVal);
  uijson::read(j, "yVal", yVal);
  uijson::read(j, "zVal", zVal);
  uijson::read(j, "speedVal", speedVal);
  uijson::read(j, "distanceVal", distanceVal);
}

// The swing is measured from this position, so it has to be taken before the first Update moves
// the object.
void BobAnimObjects::Awake() { start_ = transform().localPosition; }

float BobAnimObjects::OffsetAt(double realTime) const {
  // The sine is taken in double and narrowed afterwards, so the motion stays smooth when real time
  // has grown large.
  const float s = static_cast<float>(std::sin(realTime * speedVal));
  // The half makes distanceVal the full width of the swing: 10 gives offsets from -5 to 5.
  // Unflipped, the sign is negative, so a sine of 1 gives -5.
  return s * distanceVal * (isFlipped ? 0.5f : -0.5f);
}

void BobAnimObjects::Update() {
  Transform& t = transform();
  // The position is rebuilt from the start each frame instead of being added to, so rounding
  // errors and uneven frames can't make the object drift.
  t.localPosition = offsetAxes(t.localPosition, start_, OffsetAt(Time::realtimeSinceStartup), xVal, yVal, zVal);
}

void PingPongAnimObjects::configure(const nlohmann::json& j) {
  uijson::read(j, "isFlipped", isFlipped);
  uijson::read(j, "x", x);
  uijson::read(j, "y", y);
  uijson::read(j, "z", z);
  uijson::read(j, "speed", speed);
  uijson::read(j, "distance", distance);
}

void PingPongAnimObjects::Awake() { start_ = transform().localPosition; }

float PingPongAnimObjects::OffsetAt(double realTime) const {
  // Taking off half the distance centres the glide on the start. With a distance of 10, a wave
  // value of 2 gives -3, which is returned as 3, or as -3 when flipped.
  const float w = waves::tri(realTime * speed, distance) - 0.5f * distance;
  return isFlipped ? w : -w;
}

void PingPongAnimObjects::Update() {
  Transform& t = transform();
  t.localPosition = offsetAxes(t.localPosition, start_, OffsetAt(Time::realtimeSinceStartup), x, y, z);
}

void RotateObject::configure(const nlohmann::json& j) {
  uijson::read(j, "bAnimScale", bAnimScale);
  const auto it = j.find("rotationDir");
  // A missing key is no error and leaves the rotation as it was; a value that isn't three numbers
  // is reported and also changes nothing.
  if (it == j.end()) return;
  if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() && (*it)[2].is_number())
    rotationDir = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
  else
    uijson::badKey("rotationDir", it->dump());
}

// The sine runs at 4 radians per second, so one pulse lasts about 1.57 s and the scale moves
// between 0.8 and 1.2.
float RotateObject::ScaleAt(double realTime) { return 1.0f + 0.2f * static_cast<float>(std::sin(realTime * 4.0)); }

void RotateObject::Update() {
  Transform& t = transform();
  t.rotate(rotationDir * Time::unscaledDeltaTime);
  if (bAnimScale) {
    const float s = ScaleAt(Time::realtimeSinceStartup);
    // The pulse replaces the x and y scale outright, whatever they were before; z is left alone.
    t.localScale.x = s;
    t.localScale.y = s;
  }
}
