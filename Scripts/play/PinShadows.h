// PinShadows: what the pin shadows (MainScriptShadows.cpp) keep: each pin's three points, its
// line, and the line's two ends as last drawn.
#pragma once
#include <array>
#include <glm/vec3.hpp>

namespace eng {
class Collider;
class LineRenderer;
class Transform;
}  // namespace eng

struct PinShadows {
  static constexpr int PINS = 10;
  // Where an end with nothing under it is parked, out of sight.
  static constexpr glm::vec3 pinShadowOutPos{500.0f, 500.0f, 500.0f};
  std::array<eng::Transform*, PINS> pinTopPoint{}, pinBottomPoint{}, pinCenterPoint{};
  std::array<eng::LineRenderer*, PINS> pinShadowLineRend{};
  std::array<std::array<glm::vec3, 2>, PINS> pinShadowEnds{};
  eng::Collider* pinShadowTriggerCol = nullptr;
};
