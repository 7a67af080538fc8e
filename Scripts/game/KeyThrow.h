// KeyThrow: the throw from keys or a gamepad, made as a finger would make it. It moves a
// stand-in finger in the throw zone through the engine's input, so the same swipe code
// aims, hooks and launches the ball and no key can throw a ball a swipe cannot.
//
// Aiming: left and right hold the finger down in the zone and slide it, which slides the ball
// across the approach at an even pace; the finger lifts and comes back to the middle out of
// sight before it would leave the screen. Charging: holding the throw button fills the power
// over `kChargeSeconds`, and a side held meanwhile bends the hook that way. Releasing it
// draws the swipe in `kSwipeSeconds`: up the zone by a rise that grows with the power (from
// just over the shortest throwing rise to 1.3 zones), out to the side opposite the hook and
// back past the start, so the ball leaves away from the hook's side and curls into it. With steering after
// the throw on, left and right steer the rolling ball by the same finger.
#pragma once
#include <glm/vec2.hpp>

class MainScript;

struct KeyThrowInput {
  int side = 0;         // -1 left, 1 right, 0 neither
  bool charge = false;  // the throw button is held
};

class KeyThrow {
 public:
  static constexpr float kChargeSeconds = 0.8f;
  static constexpr float kSwipeSeconds = 0.1f;
  static constexpr float kAimUnitsPerSecond = 3.0f;  // the ball's slide across the approach
  static constexpr float kHookWidth = 0.04f;         // the hook's sideways reach, screen widths

  // One frame, before the throw input reads the pointer. Writes only when a key is in play.
  void Update(MainScript& m, const KeyThrowInput& in);
  // Lets the finger go (a pause, another screen).
  void Cancel();
  bool busy() const { return phase_ != Phase::Idle; }

 private:
  enum class Phase { Idle, Aiming, Charging, Swiping, Steering };
  void Down(glm::vec2 p);
  void MoveTo(glm::vec2 p);
  void Up();
  glm::vec2 Home(const MainScript& m) const;

  Phase phase_ = Phase::Idle;
  glm::vec2 finger_{0.0f};  // viewport pixels
  bool down_ = false;
  float power_ = 0.0f;
  float hook_ = 0.0f;       // -1 .. 1, the side the ball curls to
  float swipeTime_ = 0.0f;
  glm::vec2 swipeFrom_{0.0f};
  float rise_ = 0.0f;
};
