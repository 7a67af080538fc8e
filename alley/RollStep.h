// RollStep: the rules of the rolling ball for one physics step, the same for the game and the
// trials: the hook's spin pushes it sideways, and until it reaches the end of the lane it
// cannot rise above the lane (it does not jump over the pins). Also when the rack is kept
// awake: a rack at rest sleeps until the ball comes within reach of the head pin, and from
// then until the throw is booked every pin still in play is woken each step, as a throw
// always played; a pin that has dropped into the pit is left to come to rest and sleep.
// stepThrow applies them to the alley's bodies, for the game and the trials alike.
#pragma once
#include <glm/vec3.hpp>

#include "alley/AlleyBodies.h"
#include "alley/ThrowWatchdog.h"

namespace alley {

inline constexpr float kBallMaxHeight = 1.0f;
// How far before the head pin's spot (along the lane) the ball wakes the rack: the ball meets
// the head pin about 1.6 short of it, so this leaves a few steps of the fastest ball to spare.
inline constexpr float kPinsWakeReach = 4.0f;
// A pin whose centre is this far below the lane has dropped into the pit: even standing on
// end it stays under the deck, so nothing it does reaches a pin in play or the count.
inline constexpr float kPitOutOfPlayDepth = 4.0f;

struct BallRoll {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
};

struct RollInput {
  float dt = 0.0f;          // the step, in seconds
  float spin = 0.0f;        // sideways acceleration (units/s²)
  bool reachedEnd = false;  // past the end trigger the ball is free
};

BallRoll rollStep(BallRoll ball, const RollInput& in);

// True once a thrown ball at `ballPosition` is within reach of a rack whose head pin stands
// at `headPinZ`.
bool ballNearPins(glm::vec3 ballPosition, float headPinZ);
bool pinInPit(glm::vec3 pinPosition);

class OilPattern;

struct ThrowStep {
  float dt = 0.0f;
  float spin = 0.0f;
  bool reachedEnd = false;
  float headPinZ = 0.0f;  // the head pin's spot, along the lane
  // The real lane: the ball's grip follows the oil under it, and wears it; the substep is
  // `impactStep` while the ball is among the pins, `physicsStep` otherwise; and pins at rest may
  // sleep once the ball has reached them (a moving one wakes what it touches).
  OilPattern* oil = nullptr;
  float cover = 1.0f;
  float laneRestitution = 0.0f;
  float physicsStep = 0.0f;
  float impactStep = 0.0f;  // 0: one length throughout
  bool pinsMaySleep = false;
};

// The rules of one physics step of a thrown ball, before the step: the ball awake, the pins in
// play awake once it is near them, the roll step; until the ball reaches the end the watchdog
// watches it, and its verdict is returned (Running once the end is reached). On the real lane
// the ball–lane friction is the oil's under the ball.
ThrowWatchdog::Verdict stepThrow(AlleyBodies& bodies, const ThrowStep& step, ThrowWatchdog& watchdog);

}  // namespace alley
