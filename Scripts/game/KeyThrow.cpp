// KeyThrow: the stand-in finger's aim, charge, swipe and steering.
#include "Scripts/game/KeyThrow.h"

#include <algorithm>
#include <cmath>

#include "Scripts/game/MainScript.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using namespace eng;

glm::vec2 KeyThrow::Home(const MainScript& m) const {
  // Low in the zone, under the waiting ball, so a lift never reads as a tap on the ball.
  return {m.screenWidth * 0.5f, m.TAP_RECT_HEIGHT * 0.15f};
}

void KeyThrow::Down(glm::vec2 p) {
  finger_ = p;
  down_ = true;
  const glm::vec2 w = MainScript::ContentToWindow(p);
  InputFeed::pointerDown(w.x, w.y);
}

void KeyThrow::MoveTo(glm::vec2 p) {
  finger_ = p;
  const glm::vec2 w = MainScript::ContentToWindow(p);
  InputFeed::pointerMove(w.x, w.y);
}

void KeyThrow::Up() {
  if (!down_) return;
  down_ = false;
  const glm::vec2 w = MainScript::ContentToWindow(finger_);
  InputFeed::pointerUp(w.x, w.y);
}

void KeyThrow::Cancel() {
  Up();
  phase_ = Phase::Idle;
  power_ = hook_ = 0.0f;
}

void KeyThrow::Update(MainScript& m, const KeyThrowInput& in) {
  const float dt = Time::deltaTime;
  const float w = m.screenWidth;
  if (w <= 0.0f || dt <= 0.0f) return;
  // The finger's slide per frame that moves the ball at the aiming pace (the swipe code moves
  // it by the slide times 500 / width times the frame time).
  const float aimStep = std::min(kAimUnitsPerSecond * w / 500.0f, 50.0f);

  if (m.shotStarted && phase_ != Phase::Swiping) {
    if (phase_ != Phase::Steering && phase_ != Phase::Idle) Cancel();
    // After the launch a side steers the ball when steering is on.
    if (m.saveData.spinAfterThrow && in.side != 0) {
      if (phase_ != Phase::Steering) {
        phase_ = Phase::Steering;
        Down(Home(m));
        return;
      }
      glm::vec2 p = finger_ + glm::vec2(in.side * aimStep, 0.0f);
      if (p.x < w * 0.1f || p.x > w * 0.9f) {
        Up();
        Down(Home(m));
        return;
      }
      MoveTo(p);
    } else if (phase_ == Phase::Steering) {
      Cancel();
    }
    return;
  }

  switch (phase_) {
    case Phase::Idle:
    case Phase::Aiming:
      if (in.charge) {
        // The aiming finger lifts; the swipe starts afresh at home.
        Up();
        phase_ = Phase::Charging;
        power_ = 0.0f;
        hook_ = 0.0f;
        break;
      }
      if (in.side == 0) {
        // The finger stays down between pushes so a short one is not a tap.
        break;
      }
      if (!down_) {
        phase_ = Phase::Aiming;
        Down(Home(m));
        break;
      }
      {
        const glm::vec2 p = finger_ + glm::vec2(in.side * aimStep, 0.0f);
        if (p.x < w * 0.1f || p.x > w * 0.9f) {
          Up();
          phase_ = Phase::Idle;
        } else {
          MoveTo(p);
        }
      }
      break;
    case Phase::Charging:
      power_ = std::min(1.0f, power_ + dt / kChargeSeconds);
      if (in.side != 0) hook_ = std::clamp(hook_ + in.side * dt / kChargeSeconds * 2.0f, -1.0f, 1.0f);
      if (!in.charge) {
        phase_ = Phase::Swiping;
        swipeTime_ = 0.0f;
        swipeFrom_ = Home(m);
        // Just over a third of the zone throws at all; the top of the range saturates the speed.
        rise_ = m.TAP_RECT_HEIGHT * (0.35f + 0.95f * power_);
        Down(swipeFrom_);
      }
      break;
    case Phase::Swiping: {
      swipeTime_ += dt;
      const float t = std::min(swipeTime_ / kSwipeSeconds, 1.0f);
      // Out to the side away from the hook for half the way, then back past the start by half
      // as far: the ball leaves toward the turning point and the way back is its spin.
      const float out = -hook_ * kHookWidth * w;
      const float x = t < 0.5f ? out * (t / 0.5f) : out * (1.0f - 1.5f * (t - 0.5f) / 0.5f);
      MoveTo(swipeFrom_ + glm::vec2(x, rise_ * t));
      if (t >= 1.0f || m.shotStarted) {
        Up();
        phase_ = Phase::Idle;
        power_ = hook_ = 0.0f;
      }
      break;
    }
    case Phase::Steering:
      Cancel();
      break;
  }
}
