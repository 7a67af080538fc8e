// CameraRig: what the camera rig (MainScriptCamera.cpp) keeps between frames: the camera, the
// parents it rides on in the menus, in play and behind the ball chooser, and the smoothing of
// its chase.
#pragma once
#include <glm/vec3.hpp>

namespace eng {
class Camera;
class Transform;
}  // namespace eng

struct CameraRig {
  eng::Camera* cameraObjCamera = nullptr;
  eng::Transform* cameraObjTransform = nullptr;
  eng::Transform* camParentObjMainMenuTransform = nullptr;
  eng::Transform* camParentObjInGameTransform = nullptr;
  eng::Transform* camParentObjPinSelectTransform = nullptr;
  glm::vec3 camPosVelocity{0.0f}, camParentPosVelocity{0.0f}, camRotVelocity{0.0f}, camTargetPos{0.0f};
  float cameraAnimSpeed = 0.0f;
  float fixedHorizontalFOV = 35.98346f;
  float defaultFOV = 60.0f;
  glm::vec3 CAM_MENU_PARENT_DEFAULT_POS{0.0f}, CAM_MENU_PARENT_DEFAULT_ROT{0.0f};
};
