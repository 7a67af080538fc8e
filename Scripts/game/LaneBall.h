// LaneBall: what the lane ball (MainScriptBall.cpp) keeps: its body and the mesh that wears the
// chosen ball, where it waits for a throw, and its shadows on the lane and in the gutter.
#pragma once
#include <glm/vec3.hpp>

namespace eng {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace eng

struct LaneBall {
  glm::vec3 ballStartPos{0.0f};
  eng::Rigidbody* ballRigidbody = nullptr;
  eng::Transform* ballTransform = nullptr;
  eng::GameObject* innerMeshObj = nullptr;
  eng::Transform* innerMeshTransform = nullptr;
  eng::Transform* ballShadowObjTransform = nullptr;
  eng::GameObject* ballGutterShadowObj = nullptr;
};
