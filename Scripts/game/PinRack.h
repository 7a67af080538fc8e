// PinRack: what the pins (MainScriptPins.cpp) keep: the template they are made from, the ten
// pins standing on their spots, and the pins' display on the HUD.
#pragma once
#include <array>
#include <glm/vec3.hpp>

namespace eng {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace eng

struct PinRack {
  static constexpr int PINS = 10;
  eng::GameObject* pinPrefab = nullptr;
  eng::Transform* pinsParentTrans = nullptr;
  std::array<glm::vec3, PINS> pinStartPosArray{};
  std::array<eng::GameObject*, PINS> pinsObjArray{};
  std::array<eng::Rigidbody*, PINS> pinsRigidbodyArray{};
  std::array<eng::GameObject*, PINS> uiPinsDisplayObjArray{};
};
