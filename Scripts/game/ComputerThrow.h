// ComputerThrow: what the computer opponent (MainScriptAI.cpp) keeps while it slides the ball to
// its aiming point before it rolls.
#pragma once

struct ComputerThrow {
  bool aiMovingBall = false;
  float aiMoveBallSpeed = 4.0f;
  float aiMoveBallValue = 0.0f;
  float aiMoveBallStartTime = 0.0f;
  float aiMoveBallStartPosX = 0.0f;
  float aiMoveBallTarget = 0.0f;
  float aiMoveBallPrevPos = 0.0f;
};
