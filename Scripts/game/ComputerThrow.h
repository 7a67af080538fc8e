// ComputerThrow: what the computer opponent (MainScriptAI.cpp) keeps while it slides the ball to
// its aiming point before it rolls.
#pragma once
#include <optional>

#include "alley/ThrowTrial.h"

struct ComputerThrow {
  bool aiMovingBall = false;
  float aiMoveBallSpeed = 4.0f;
  float aiMoveBallValue = 0.0f;
  float aiMoveBallStartTime = 0.0f;
  float aiMoveBallStartPosX = 0.0f;
  float aiMoveBallTarget = 0.0f;
  // On the real lane the computer's first ball is a hook it has worked out for the pocket.
  std::optional<alley::Launch> aiLaunch;
  float aiMoveBallPrevPos = 0.0f;
};
