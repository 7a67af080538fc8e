// MainScript computer opponent: one throw of the computer as a chain of delayed steps: think,
// slide the ball to an aiming point, wait, and roll it straight without spin.
#include <algorithm>

#include "Scripts/game/MainScript.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/simulation/Rigidbody.h"

using namespace eng;

namespace {
float gameClock() { return static_cast<float>(Time::time); }
}  // namespace

void MainScript::AIStart() {
  aiPlaying = true;
  curPlayerName = "CPU";
  ShowBottomBlinkingText("THINKING...");
  ClearThrow();
  CancelAI();
  Invoke("AIStep2", 1.0, [this] { AIStep2(); });
}

void MainScript::AIStep2() {
  if (!ballRigidbody) return;
  if (curShot == 0) {
    aiMoveBallTarget = Random::range(-1.7f, 1.7f);
  } else {
    // The second ball goes for the lowest-numbered pin still standing.
    for (int i = 0; i < TOTAL_PINS; ++i) {
      const auto at = static_cast<std::size_t>(i);
      if (fallenArray[at] != 0) continue;
      if (pinsRigidbodyArray[at]) aiMoveBallTarget = pinsRigidbodyArray[at]->position().x;
      break;
    }
  }
  aiMovingBall = true;
  aiMoveBallValue = 0.0f;
  aiMoveBallStartTime = gameClock();
  aiMoveBallStartPosX = aiMoveBallPrevPos = ballRigidbody->position().x;
}

void MainScript::AIUpdate() {
  if (!aiMovingBall || !ballRigidbody) return;
  const float t = std::clamp((gameClock() - aiMoveBallStartTime) / aiMoveBallSpeed, 0.0f, 1.0f);
  const float s = t * t * (3.0f - 2.0f * t);
  // The progress feeds on itself, so the slide ends well before t reaches 1.
  aiMoveBallValue = s + aiMoveBallValue * (1.0f - s);
  glm::vec3 pos = ballRigidbody->position();
  pos.x = aiMoveBallStartPosX + (aiMoveBallTarget - aiMoveBallStartPosX) * aiMoveBallValue;
  ballRigidbody->setPosition(pos);
  if (innerMeshTransform)
    innerMeshTransform->rotate(glm::vec3(0.0f, 0.0f, Time::deltaTime * (pos.x - aiMoveBallPrevPos) * -4000.0f), true);
  aiMoveBallPrevPos = pos.x;
  if (aiMoveBallValue > 0.99f) {
    aiMovingBall = false;
    Invoke("AIStep3", 1.2, [this] { AIStep3(); });
  }
}

void MainScript::AIStep3() {
  if (!ballRigidbody) return;
  ballRigidbody->setVelocity(glm::vec3(Random::range(-0.6f, 0.6f), 0.0f, static_cast<float>(Random::range(50, 70))));
  StartThrow();
  HideBottomBlinkingText();
  throwWatchdog.start();
  StartBallRollingSound();
}

void MainScript::CancelAI() {
  aiMovingBall = false;
  CancelInvoke("AIStep2");
  CancelInvoke("AIStep3");
}
