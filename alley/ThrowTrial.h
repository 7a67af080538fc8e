// ThrowTrial: one headless, seeded throw on a freshly built alley with the game's rules — the
// game's roll step (spin, the hold on the lane, a rack asleep until the ball is near it), the
// pocket boost at the first pin contact, pins counted as they leave the deck volume — ended by
// the end trigger plus a settle time, or by the watchdog. Also the rack left alone, kept awake.
// Used by the trials tool and the outcome tests.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "alley/AlleyTuning.h"
#include "alley/Leave.h"
#include "alley/ThrowWatchdog.h"

namespace alley {

struct Launch {
  float x = 0.0f;      // ball x at the foul end
  float speed = 60.0f; // along the lane
  float aim = 0.0f;    // sideways factor: x velocity = aim * 25
  float spin = 0.0f;   // the hook: on Classic sideways acceleration while it rolls (units/s²), on
                       // Real the same swipe's turn of the axis and rev rate at release
  int ball = 0;        // which ball of the chooser (its real-lane figures)
};

struct TrialOptions {
  float frameDt = 1.0f / 60.0f;
  float settleSeconds = 3.5f;  // the throw closes this long after the end trigger
  bool pocketBoost = true;
};

enum class ThrowEnd { EndTrigger, AtRest, LeftAlley, TooLong };

struct ThrowResult {
  PinMask fallen = 0;
  int fallenCount = 0;
  bool strike = false;
  bool split = false;
  bool hitPins = false;
  bool boosted = false;
  bool gutter = false;
  ThrowEnd end = ThrowEnd::EndTrigger;
  float contactX = 0.0f;          // ball x at its first pin contact
  float entryDegrees = 0.0f;      // the ball's heading at that contact, toward the head pin's side
  float rollAtContact = 0.0f;     // its spin over a pure roll's at that contact (1 = rolling)
  float secondsToPins = 0.0f;     // from release to that contact
  PinMask touched = 0;            // the pins the ball itself touched on the deck
  float maxPinRise = 0.0f;        // the highest any pin rose above its spot, in pin heights
  float speedAtContact = 0.0f;    // ball speed (along the ground) just before it
  float speedAtEnd = 0.0f;        // ball speed (along the ground) entering the end trigger
  int tunnelling = 0;             // frames in which a body was where no body can go
  int pinsLost = 0;               // pins that ended outside the alley: not on the deck, in a gutter or the pit
  float seconds = 0.0f;
  PinMask standing() const { return static_cast<PinMask>(kAllPins & ~fallen); }
};

ThrowResult runThrow(const AlleyTuning& tuning, std::uint64_t seed, const Launch& launch,
                     const TrialOptions& options = {});

// Where the ball of `launch` crosses `z` on an empty deck (its x and its heading in degrees,
// + toward +x); false if it never gets there on the lane.
struct BallCrossing {
  bool reached = false;
  float x = 0.0f;
  float headingDegrees = 0.0f;
};
BallCrossing ballCrossing(const AlleyTuning& tuning, const Launch& launch, float z);

class OilPattern;
// The ball's centre each 1/30 s as `launch` rolls on an empty deck, from the release until it
// reaches `untilZ` or leaves the lane; on `oil` as it is now (a fresh pattern when null).
std::vector<glm::vec3> rollPath(const AlleyTuning& tuning, const Launch& launch, float untilZ,
                                const OilPattern* oil = nullptr);

struct RackStillness {
  int fallen = 0;
  float maxDrift = 0.0f;  // largest distance a pin moved from its spot
};

// The rack (and the waiting ball) left alone for `seconds`, bodies woken every substep.
RackStillness standRack(const AlleyTuning& tuning, float seconds);

}  // namespace alley
