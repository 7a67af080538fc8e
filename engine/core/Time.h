// Time: the engine's clocks. The frame time is scaled by the time scale, the unscaled frame
// time is the real duration of the frame; the game clock is scaled time since start-up and
// real time is unscaled time since start-up. Pausing is a time scale of 0.
#pragma once

namespace eng {

struct Time {
  static float deltaTime;          // scaled duration of the last frame
  static float unscaledDeltaTime;  // real duration of the last frame
  static double time;              // game clock
  static double realtimeSinceStartup;
  static float timeScale;
  static float fixedDeltaTime;     // physics step
  static long frameCount;
  static int targetFrameRate;

  static void reset();
  // Advances every clock by one frame of `realDt` seconds.
  static void advance(float realDt);
};

}  // namespace eng
