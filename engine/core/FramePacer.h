// FramePacer: holds a loop without vsync to a frame rate by a deadline that advances one
// frame at a time, so a quick frame makes up for a slow one and the average reaches the rate;
// more than a frame behind, it starts again from now rather than racing to catch up.
#pragma once

namespace eng {

class FramePacer {
 public:
  // Seconds to sleep before the next frame, given the clock (in seconds) at the end of this one.
  double waitAfterFrame(double now, int framesPerSecond) {
    if (framesPerSecond <= 0) return 0.0;
    const double period = 1.0 / framesPerSecond;
    deadline_ = started_ ? deadline_ + period : now + period;
    started_ = true;
    if (now - deadline_ > period) deadline_ = now;
    return now < deadline_ ? deadline_ - now : 0.0;
  }

 private:
  double deadline_ = 0.0;
  bool started_ = false;
};

}  // namespace eng
