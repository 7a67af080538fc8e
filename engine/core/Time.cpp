// Time: storage and frame advance of the clocks.
#include "engine/core/Time.h"

namespace eng {

// Holds the engine's clocks as static values: advance moves them on by one frame and reset puts
// back the values set here.
float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
double Time::time = 0.0;
double Time::realtimeSinceStartup = 0.0;
float Time::timeScale = 1.0f;
float Time::fixedDeltaTime = 1.0f / 120.0f;
long Time::frameCount = 0;
int Time::targetFrameRate = 60;

void Time::reset() {
  deltaTime = unscaledDeltaTime = 0.0f;
  time = realtimeSinceStartup = 0.0;
  timeScale = 1.0f;
  fixedDeltaTime = 1.0f / 120.0f;
  frameCount = 0;
  targetFrameRate = 60;
}

void Time::advance(float realDt) {
  unscaledDeltaTime = realDt;
  // With a time scale of 0 this is 0, so the game clock stands still while real time runs on.
  deltaTime = realDt * timeScale;
  time += deltaTime;
  realtimeSinceStartup += realDt;
  ++frameCount;
}

}  // namespace eng
