// Calibration: pocket hits aimed on the lane's own roll, and what they add up to beside real
// bowling's carry. Each throw is solved so that the ball, launched as the game launches it (the
// real lane's spin from the hook, Classic's sideways push), meets the head pin at a chosen x
// and entry angle; then it is thrown at the full rack by runThrow.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "alley/ThrowTrial.h"

namespace alley {

// The launch that meets the head pin at `contactX` heading in at `entryDegrees` (toward the head
// pin's side), at `speed`, with the hook `spin` and ball `ball`; none if no launch from the
// approach gets there.
std::optional<Launch> solvePocketLaunch(const AlleyTuning& t, float contactX, float entryDegrees, float speed,
                                        float spin, int ball);

// A seeded pocket hit: either hand, x 0.5 to 0.75 off the head pin (boards 17 and 18), entry 0.5
// to 7.5 degrees, 55 to 70 u/s, a hook to match, any ball of the chooser.
std::optional<Launch> calibrationLaunch(std::uint64_t seed, const AlleyTuning& t);

struct CarryBin {
  float fromDegrees = 0.0f, toDegrees = 0.0f;
  int pocketHits = 0, strikes = 0;
  double carry() const { return pocketHits ? static_cast<double>(strikes) / pocketHits : 0.0; }
};

struct CalibrationStats {
  std::vector<CarryBin> bins{{1, 3}, {3, 5}, {5, 7}};
  int pocketHits = 0;  // within x 0.5 to 0.75 on the side the ball comes from
  int pocketStrikes = 0;
  int signatureStrikes = 0;  // the ball touched only 1-3-5-9 (1-2-5-8 from the left)
  int boostedStrikes = 0;
  int unsolved = 0;
  float maxPinRise = 0.0f;  // in pin heights
  double rollSum = 0.0;     // the ball's roll at the pins, over pure rolling
  double secondsSum = 0.0;
  int hits = 0;
  std::map<std::string, int> leaves;  // pocket non-strikes by leave

  void add(const ThrowResult& r);
  double share(int n, int of) const { return of ? static_cast<double>(n) / of : 0.0; }
};

CalibrationStats runCalibration(int throws, std::uint64_t firstSeed, const AlleyTuning& t);

}  // namespace alley
