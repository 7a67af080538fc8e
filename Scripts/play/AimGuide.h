// AimGuide: what the aim guide (MainScriptAimGuide.cpp) keeps: its fading pieces of line and
// when the path is next re-rolled.
#pragma once
#include <array>

namespace eng {
class LineRenderer;
}  // namespace eng

struct AimGuide {
  std::array<eng::LineRenderer*, 4> aimGuideLines{};
  float aimGuideNextAt = 0.0f;
};
