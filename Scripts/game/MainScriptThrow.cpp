// MainScript throw: the swipe that aims and launches the ball, its spin and in-flight steering,
// the physics-step update of the rolling ball, and the ball's ground shadow.
#include <algorithm>
#include <cmath>

#include "Scripts/game/MainScript.h"
#include "alley/RealBall.h"
#include "alley/RollStep.h"
#include "alley/SwipeLaunch.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/simulation/Collider.h"
#include "engine/simulation/PhysicsScene.h"
#include "engine/simulation/Rigidbody.h"

using namespace eng;

namespace {
float gameClock() { return static_cast<float>(Time::time); }
}  // namespace

void MainScript::ThrowInputUpdate() {
  if (!BallBody()) return;
  const glm::vec2 pointer = PointerPosition();
  const bool spinAfterThrow = saveData.spinAfterThrow;
  const float dt = Time::deltaTime;

  if (Input::getMouseButtonDown(0)) {
    const bool outsidePause = pointer.x > pauseBtnSize[0] || pointer.y > pauseBtnSize[1];
    // The bars beside or below a letterboxed game are not part of its screen.
    const bool onScreen = pointer.x >= 0.0f && pointer.x <= screenWidth && pointer.y >= 0.0f;
    if (onScreen && outsidePause && pointer.y < TAP_RECT_HEIGHT) {
      ArmTap();
      prevX = pointer.x;
      gesture.tapStartPos = pointer;
      gesture.tapStartTime = gameClock();
    }
    if (!spinAfterThrow) gesture.spinTouchStartX = gesture.spinTouchMinX = gesture.spinTouchMaxX = pointer.x;
  }

  if (Input::getMouseButtonUp(0)) {
    if (tapStarted() && gameClock() - gesture.doubleTapFirstTapTime < 0.3f && glm::length(pointer - gesture.tapStartPos) < 20.0f) {
      const cam::Ray ray = LaneCamera() ? LaneCamera()->ScreenPointToRay(ContentToWindow(pointer)) : cam::Ray{};
      RaycastHit hit;
      if (LaneCamera() && Physics::Raycast(ray.origin, ray.direction, 100.0f, Physics::kAllLayers, hit) &&
          hit.collider->gameObject()->name == "Ball") {
        // The second tap opens the ball chooser instead of throwing.
        OpenBallSelection();
        CancelTap();
      }
    }
    gesture.doubleTapFirstTapTime = gameClock();
  }

  if (!shotStarted() && tapStarted() && !spinAfterThrow && Input::getMouseButton(0)) {
    if (touchTrailObjTransform && LaneCamera())
      touchTrailObjTransform->setPosition(LaneCamera()->ScreenToWorldPoint(glm::vec3(ContentToWindow(pointer), 5.0f)));
    gesture.spinTouchMinX = std::min(gesture.spinTouchMinX, pointer.x);
    gesture.spinTouchMaxX = std::max(gesture.spinTouchMaxX, pointer.x);
  }

  if (Input::getMouseButtonUp(0)) {
    if (tapStarted() && pointer.y - gesture.tapStartPos.y > TAP_RECT_HEIGHT / 3.0f) {
      gesture.tapEndPos = pointer;
      gesture.tapEndTime = gameClock();
      if (!spinAfterThrow) {
        // The throw aims at the hook's turning point; the way back becomes spin.
        const alley::Hook hook = alley::hookOf(
            {{gesture.spinTouchStartX, gesture.tapStartPos.y}, pointer, 0.0f, true, gesture.spinTouchMinX, gesture.spinTouchMaxX}, screenWidth);
        gesture.tapEndPos.x = hook.aimX;
        gesture.spinValue = hook.spin;
      }
      ThrowTheBall();
    }
    CancelTap();
  }

  if (!shotStarted() && tapStarted()) {
    if (pointer.y < TAP_RECT_HEIGHT && Input::getMouseButton(0)) {
      curX = pointer.x;
      glm::vec3 pos = BallBody()->position();
      if (curX != prevX) {
        const float d = std::clamp(curX - prevX, -50.0f, 50.0f);
        pos.x += d * 500.0f / screenWidth * dt;
        if (pos.x > -BALL_OFFSET_LIMIT && pos.x < BALL_OFFSET_LIMIT)
          SpinBallMesh(glm::vec3(0.0f, 0.0f, -d * 25000.0f / screenWidth * dt));
        prevX = curX;
      }
      pos.x = std::clamp(pos.x, -BALL_OFFSET_LIMIT, BALL_OFFSET_LIMIT);
      BallBody()->setPosition(pos);
    }
    if (spinAfterThrow && pointer.y - gesture.tapStartPos.y > TAP_RECT_HEIGHT) {
      gesture.tapEndPos = pointer;
      gesture.tapEndTime = gameClock();
      ThrowTheBall();
    }
  }

  if (shotStarted() && spinAfterThrow) {
    glm::vec3 v = BallBody()->velocity();
    if (Input::getMouseButtonDown(0)) prevX = pointer.x;
    if (Input::getMouseButton(0)) {
      curX = pointer.x;
      if (curX != prevX) {
        v.x += dt * std::clamp(curX - prevX, -50.0f, 50.0f) * 800.0f / screenWidth;
        prevX = curX;
      }
    }
    BallBody()->setVelocity(v);
  }
  // The physics steps until the next frame's input roll the hook's spin in.
  rollSpin = shotStarted() && !spinAfterThrow ? gesture.spinValue : 0.0f;
  AimGuideUpdate();
}

void MainScript::ThrowTheBall() {
  if (shotStarted() || !BallBody()) return;
  const alley::SwipeLaunch launch = alley::launchFromSwipe({gesture.tapStartPos, gesture.tapEndPos, gesture.tapEndTime - gesture.tapStartTime},
                                                           {screenWidth, screenHeight},
                                                           [] { return Random::range(0.5f, 1.0f); });
  if (!launch.thrown) return;
  Release();
  StartTimeTrialClock();
  if (currentTurn == 0) SaveSystem::Count(saveData.tpTotalThrows);
  gesture.shootForce = launch.speed;
  gesture.shootAngle = launch.angle;
  ReleaseBall(launch.velocity, saveData.spinAfterThrow ? 0.0f : gesture.spinValue);
  throwWatchdog.start();
  StartBallRollingSound();
}

void MainScript::ResetBallPos() {
  if (!BallBody()) return;
  BallBody()->setVelocity(glm::vec3(0.0f));
  // Spin kept from the pit would roll the ball off on its own, even off the back of the
  // approach before the next throw.
  BallBody()->setAngularVelocity(glm::vec3(0.0f));
  // A real ball turns as it rolls; it waits upright.
  if (RealLane()) BallBody()->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  BallBody()->setPosition(BallStartPos());
}

bool MainScript::RealLane() const { return alleyTuning && alleyTuning->laneKind == alley::LaneKind::Real; }

void MainScript::ResetLaneOil() {
  if (RealLane()) laneOil.emplace(*alleyTuning);
  else laneOil.reset();
}

void MainScript::ReleaseBall(glm::vec3 velocity, float hook) {
  if (!BallBody()) return;
  if (!RealLane()) {
    BallBody()->setVelocity(velocity);
    return;
  }
  if (laneOil) laneOil->newBall();
  alley::SceneBodies bodies(BallBody(), PinBodies());
  alley::releaseRealBall(bodies, *alleyTuning, alley::ballSpec(*alleyTuning, laneBall), velocity, hook);
}

void MainScript::FixedUpdate() {
  if (!levelLoadingDone || !BallBody()) return;
  const glm::vec3 v = BallBody()->velocity();
  const float speed = glm::length(v);
  // The sphere's own orientation means nothing; keeping it upright leaves the drawn spin to
  // the inner mesh alone and keeps the shadow ray pointing down. A ball all but at rest is
  // left as it lies: turning it back would keep it from ever falling asleep.
  // A real ball's own orientation is its pin and its inertia: it turns as Bullet turns it.
  const bool real = RealLane();
  if (speed > 0.2f && !real) {
    BallBody()->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    SpinBallMesh(glm::vec3(v.z * 1.5f, 0.0f, v.x * -1.5f));
  }
  // From release to booking the alley's rules keep the ball and the pins near it awake and roll
  // the ball; until then, and between throws, a rack and a ball at rest sleep and an idle alley
  // costs the physics nothing. A ball waiting on the approach lies on the lane as it settled.
  auto verdict = alley::ThrowWatchdog::Verdict::Running;
  if (shotStarted()) {
    alley::SceneBodies bodies(BallBody(), PinBodies());
    alley::ThrowStep step{Time::fixedDeltaTime, rollSpin, ballReachedEnd(), PinSpot(0).z};
    if (real) {
      // The hook went into the ball's spin at release; the oil under it decides the rest.
      step.spin = 0.0f;
      step.oil = laneOil ? &*laneOil : nullptr;
      step.cover = alley::ballSpec(*alleyTuning, laneBall).cover;
      step.laneRestitution = alleyTuning->materials.laneRestitution;
      step.physicsStep = alleyTuning->physicsStep;
      step.impactStep = alleyTuning->impactStep;
      step.pinsMaySleep = true;
    }
    verdict = alley::stepThrow(bodies, step, throwWatchdog);
  }
  BallRollingSoundUpdate(speed);
  // Every throw must reach the end: a ball at rest before "EndTrigger", or one that left the
  // alley, is treated as having got there.
  if (verdict != alley::ThrowWatchdog::Verdict::Running) BallReachedEnd();
}
