// MainScript throw: the swipe that aims and launches the ball, its spin and in-flight steering,
// the physics-step update of the rolling ball, and the ball's ground shadow.
#include <algorithm>
#include <cmath>

#include "Scripts/game/MainScript.h"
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
  if (!ballRigidbody) return;
  const glm::vec2 pointer = PointerPosition();
  const bool spinAfterThrow = saveData.spinAfterThrow;
  const float dt = Time::deltaTime;

  if (Input::getMouseButtonDown(0)) {
    const bool outsidePause = pointer.x > pauseBtnSize[0] || pointer.y > pauseBtnSize[1];
    // The bars beside or below a letterboxed game are not part of its screen.
    const bool onScreen = pointer.x >= 0.0f && pointer.x <= screenWidth && pointer.y >= 0.0f;
    if (onScreen && outsidePause && pointer.y < TAP_RECT_HEIGHT) {
      tapStarted = true;
      prevX = pointer.x;
      tapStartPos = pointer;
      tapStartTime = gameClock();
    }
    if (!spinAfterThrow) spinTouchStartX = spinTouchMinX = spinTouchMaxX = pointer.x;
  }

  if (Input::getMouseButtonUp(0)) {
    if (tapStarted && gameClock() - doubleTapFirstTapTime < 0.3f && glm::length(pointer - tapStartPos) < 20.0f) {
      const cam::Ray ray = cameraObjCamera ? cameraObjCamera->ScreenPointToRay(ContentToWindow(pointer)) : cam::Ray{};
      RaycastHit hit;
      if (cameraObjCamera && Physics::Raycast(ray.origin, ray.direction, 100.0f, Physics::kAllLayers, hit) &&
          hit.collider->gameObject()->name == "Ball") {
        // The second tap opens the ball chooser instead of throwing.
        OpenBallSelection();
        tapStarted = false;
      }
    }
    doubleTapFirstTapTime = gameClock();
  }

  if (!shotStarted && tapStarted && !spinAfterThrow && Input::getMouseButton(0)) {
    if (touchTrailObjTransform && cameraObjCamera)
      touchTrailObjTransform->setPosition(cameraObjCamera->ScreenToWorldPoint(glm::vec3(ContentToWindow(pointer), 5.0f)));
    spinTouchMinX = std::min(spinTouchMinX, pointer.x);
    spinTouchMaxX = std::max(spinTouchMaxX, pointer.x);
  }

  if (Input::getMouseButtonUp(0)) {
    if (tapStarted && pointer.y - tapStartPos.y > TAP_RECT_HEIGHT / 3.0f) {
      tapEndPos = pointer;
      tapEndTime = gameClock();
      if (!spinAfterThrow) {
        // The throw aims at the hook's turning point; the way back becomes spin.
        spinTouchEndX = pointer.x;
        const alley::Hook hook = alley::hookOf(
            {{spinTouchStartX, tapStartPos.y}, pointer, 0.0f, true, spinTouchMinX, spinTouchMaxX}, screenWidth);
        tapEndPos.x = hook.aimX;
        spinValue = hook.spin;
      }
      ThrowTheBall();
    }
    tapStarted = false;
  }

  if (!shotStarted && tapStarted) {
    if (pointer.y < TAP_RECT_HEIGHT && Input::getMouseButton(0)) {
      curX = pointer.x;
      glm::vec3 pos = ballRigidbody->position();
      if (curX != prevX) {
        const float d = std::clamp(curX - prevX, -50.0f, 50.0f);
        pos.x += d * 500.0f / screenWidth * dt;
        if (pos.x > -BALL_OFFSET_LIMIT && pos.x < BALL_OFFSET_LIMIT && innerMeshTransform)
          innerMeshTransform->rotate(glm::vec3(0.0f, 0.0f, -d * 25000.0f / screenWidth * dt), true);
        prevX = curX;
      }
      pos.x = std::clamp(pos.x, -BALL_OFFSET_LIMIT, BALL_OFFSET_LIMIT);
      ballRigidbody->setPosition(pos);
    }
    if (spinAfterThrow && pointer.y - tapStartPos.y > TAP_RECT_HEIGHT) {
      tapEndPos = pointer;
      tapEndTime = gameClock();
      ThrowTheBall();
    }
  }

  if (shotStarted && spinAfterThrow) {
    glm::vec3 v = ballRigidbody->velocity();
    if (Input::getMouseButtonDown(0)) prevX = pointer.x;
    if (Input::getMouseButton(0)) {
      curX = pointer.x;
      if (curX != prevX) {
        v.x += dt * std::clamp(curX - prevX, -50.0f, 50.0f) * 800.0f / screenWidth;
        prevX = curX;
      }
    }
    ballRigidbody->setVelocity(v);
  }
  // The physics steps until the next frame's input roll the hook's spin in.
  rollSpin = shotStarted && !spinAfterThrow ? spinValue : 0.0f;
}

void MainScript::ThrowTheBall() {
  if (shotStarted || !ballRigidbody) return;
  const alley::SwipeLaunch launch = alley::launchFromSwipe({tapStartPos, tapEndPos, tapEndTime - tapStartTime},
                                                           {screenWidth, screenHeight},
                                                           [] { return Random::range(0.5f, 1.0f); });
  if (!launch.thrown) return;
  LaunchThrow();
  if (gameMode == GAME_MODE::TIME_TRIAL && !ttTimerStarted) ttTimerStarted = true;
  if (currentTurn == 0) SaveSystem::Count(saveData.tpTotalThrows);
  tapEndDuration = launch.quickness;
  shootForce = launch.speed;
  shootAngle = launch.angle;
  ballRigidbody->setVelocity(launch.velocity);
  throwWatchdog.start();
  StartBallRollingSound();
}

void MainScript::ResetBallPos() {
  if (!ballRigidbody) return;
  ballRigidbody->setVelocity(glm::vec3(0.0f));
  // Spin kept from the pit would roll the ball off on its own, even off the back of the
  // approach before the next throw.
  ballRigidbody->setAngularVelocity(glm::vec3(0.0f));
  ballRigidbody->setPosition(ballStartPos);
}

void MainScript::FixedUpdate() {
  if (!levelLoadingDone || !ballRigidbody) return;
  // From release to booking the ball stays awake, and the pins in play too from when the ball
  // comes near them, so a throw plays as it always has; until then, and between throws, a rack
  // and a ball at rest sleep and an idle alley costs the physics nothing, and so do pins at rest
  // in the pit. Moving, placing or pushing a body wakes it, and a moving one wakes what it touches.
  if (shotStarted) {
    if (ballRigidbody->IsSleeping()) ballRigidbody->WakeUp();
    if (alley::ballNearPins(ballRigidbody->position(), pinStartPosArray[0].z))
      for (Rigidbody* pin : pinsRigidbodyArray)
        if (pin && pin->IsSleeping() && !alley::pinInPit(pin->position())) pin->WakeUp();
  }
  const glm::vec3 v = ballRigidbody->velocity();
  const float speed = glm::length(v);
  // The sphere's own orientation means nothing; keeping it upright leaves the drawn spin to
  // the inner mesh alone and keeps the shadow ray pointing down. A ball all but at rest is
  // left as it lies: turning it back would keep it from ever falling asleep.
  if (speed > 0.2f) {
    ballRigidbody->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (innerMeshTransform) innerMeshTransform->rotate(glm::vec3(v.z * 1.5f, 0.0f, v.x * -1.5f), true);
  }
  // The roll step is for a rolling ball: one waiting on the approach lies on the lane as it
  // settled, and holding it there would keep it awake.
  const alley::BallRoll before{ballRigidbody->position(), v};
  const alley::BallRoll after =
      shotStarted ? alley::rollStep(before, {Time::fixedDeltaTime, rollSpin, ballReachedEnd}) : before;
  if (after.position != before.position) ballRigidbody->setPosition(after.position);
  if (after.velocity != before.velocity) ballRigidbody->setVelocity(after.velocity);
  const glm::vec3 pos = after.position;
  BallRollingSoundUpdate(speed);
  // Every throw must reach the end: a ball at rest before "EndTrigger", or one that left the
  // alley, is treated as having got there.
  if (shotStarted && !ballReachedEnd &&
      throwWatchdog.update(Time::fixedDeltaTime, pos, v) != alley::ThrowWatchdog::Verdict::Running)
    BallReachedEnd();
}

void MainScript::BallShadowUpdate() {
  if (!ballRigidbody || !ballTransform || !ballShadowObjTransform) return;
  RaycastHit hit;
  if (Physics::Raycast(ballRigidbody->position(), -ballTransform->up(), 100.0f, layerMaskGround, hit))
    ballShadowObjTransform->setPosition(hit.point);
}
