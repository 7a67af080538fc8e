// ThrowGesture: what the throw gesture (MainScriptThrow.cpp) measures of a swipe: where and when
// it began and ended, the hook's sideways reach and the spin it gives, and the first tap of a
// double tap.
#pragma once
#include <glm/vec2.hpp>

struct ThrowGesture {
  glm::vec2 tapStartPos{0.0f}, tapEndPos{0.0f};
  float tapStartTime = 0.0f, tapEndTime = 0.0f;
  float doubleTapFirstTapTime = -10.0f;
  float spinTouchStartX = 0.0f, spinTouchMinX = 0.0f, spinTouchMaxX = 0.0f;
  float spinValue = 0.0f;
  // The last launch's speed and sideways angle, as the swipe (or the keys) gave them.
  float shootForce = 0.0f, shootAngle = 0.0f;
};
