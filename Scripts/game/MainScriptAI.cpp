// MainScript computer opponent: one throw of the computer as a chain of delayed steps: think,
// slide the ball to an aiming point, wait, and roll it straight without spin (on the real lane
// its first ball is a hook into the pocket).
#include <algorithm>

#include "Scripts/game/MainScript.h"
#include "alley/Calibration.h"
#include "alley/SwipeLaunch.h"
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
  if (!BallBody()) return;
  cpu.aiLaunch.reset();
  if (curShot == 0 && RealLane()) {
    // A hook worked out on the lane's own roll for the pocket, with a bowler's spread of line,
    // angle and pace; what it cannot work out it rolls straight from the middle.
    const float speed = static_cast<float>(Random::range(55, 70));
    const float entry = Random::range(2.5f, 6.5f);
    cpu.aiLaunch = alley::solvePocketLaunch(*alleyTuning, Random::range(0.25f, 1.05f), entry, speed,
                                        -entry / 1.5f * Random::range(0.8f, 1.2f), laneBall);
    cpu.aiMoveBallTarget = cpu.aiLaunch ? cpu.aiLaunch->x : 0.0f;
  } else if (curShot == 0) {
    cpu.aiMoveBallTarget = Random::range(-1.7f, 1.7f);
  } else {
    // The second ball goes for the lowest-numbered pin still standing.
    for (int i = 0; i < TOTAL_PINS; ++i) {
      const auto at = static_cast<std::size_t>(i);
      if (fallenArray[at] != 0) continue;
      if (PinBodies()[at]) cpu.aiMoveBallTarget = PinBodies()[at]->position().x;
      break;
    }
  }
  cpu.aiMovingBall = true;
  cpu.aiMoveBallValue = 0.0f;
  cpu.aiMoveBallStartTime = gameClock();
  cpu.aiMoveBallStartPosX = cpu.aiMoveBallPrevPos = BallBody()->position().x;
}

void MainScript::AIUpdate() {
  if (!cpu.aiMovingBall || !BallBody()) return;
  const float t = std::clamp((gameClock() - cpu.aiMoveBallStartTime) / cpu.aiMoveBallSpeed, 0.0f, 1.0f);
  const float s = t * t * (3.0f - 2.0f * t);
  // The progress feeds on itself, so the slide ends well before t reaches 1.
  cpu.aiMoveBallValue = s + cpu.aiMoveBallValue * (1.0f - s);
  glm::vec3 pos = BallBody()->position();
  pos.x = cpu.aiMoveBallStartPosX + (cpu.aiMoveBallTarget - cpu.aiMoveBallStartPosX) * cpu.aiMoveBallValue;
  BallBody()->setPosition(pos);
  SpinBallMesh(glm::vec3(0.0f, 0.0f, Time::deltaTime * (pos.x - cpu.aiMoveBallPrevPos) * -4000.0f));
  cpu.aiMoveBallPrevPos = pos.x;
  if (cpu.aiMoveBallValue > 0.99f) {
    cpu.aiMovingBall = false;
    Invoke("AIStep3", 1.2, [this] { AIStep3(); });
  }
}

void MainScript::AIStep3() {
  if (!BallBody()) return;
  const glm::vec3 straight(Random::range(-0.6f, 0.6f), 0.0f, static_cast<float>(Random::range(50, 70)));
  if (cpu.aiLaunch)
    ReleaseBall({cpu.aiLaunch->aim * alley::kSidewaysSpeedScale + straight.x * 0.4f, 0.0f, cpu.aiLaunch->speed},
                cpu.aiLaunch->spin);
  else
    ReleaseBall(straight, 0.0f);
  Release();
  HideBottomBlinkingText();
  throwWatchdog.start();
  StartBallRollingSound();
}

void MainScript::CancelAI() {
  cpu.aiMovingBall = false;
  CancelInvoke("AIStep2");
  CancelInvoke("AIStep3");
}
