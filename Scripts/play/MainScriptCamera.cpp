// MainScript camera rig: the hovering menu view, the chase view behind the ball, the flights
// between them and the fixed horizontal field on tall screens.
#include <cmath>

#include "Scripts/game/MainScript.h"
#include "engine/core/Log.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace eng;

namespace {
Transform* transformOf(const char* path) {
  GameObject* g = GameObject::Find(path);
  if (!g) log::error(std::string("OV Error: the scene has no \"") + path + "\"");
  return g ? &g->transform() : nullptr;
}
Camera* cameraOf(const char* path) {
  GameObject* g = GameObject::Find(path);
  return g ? g->GetComponent<Camera>() : nullptr;
}
}  // namespace

void MainScript::CameraInit() {
  cameraObjTransform = transformOf("Camera");
  cameraObjCamera = cameraOf("Camera");
  cameraUICamera = cameraOf("CameraUI");
  camParentObjMainMenuTransform = transformOf("CameraParentMainMenu");
  camParentObjInGameTransform = transformOf("CameraParentInGame");
  camParentObjPinSelectTransform = transformOf("CameraParentPinSelect");
  // Taller than 16:9: keep the horizontal field a 9:16 screen has at 60 degrees.
  if (cameraObjCamera && static_cast<int>(std::floor(100.0f * screenHeight / screenWidth)) > 177) {
    const float aspect = cameraObjCamera->aspect();
    cameraObjCamera->fieldOfView =
        glm::degrees(2.0f * std::atan(std::tan(glm::radians(fixedHorizontalFOV) / 2.0f) / aspect));
    defaultFOV = cameraObjCamera->fieldOfView;
  }
  if (!cameraObjTransform || !camParentObjMainMenuTransform) return;
  CAM_MENU_PARENT_DEFAULT_POS = camParentObjMainMenuTransform->position();
  CAM_MENU_PARENT_DEFAULT_ROT = camParentObjMainMenuTransform->eulerAngles();
  cameraObjTransform->setPosition(CAM_FIRST_START_POS);
  cameraObjTransform->setParent(camParentObjMainMenuTransform, true);
}

void MainScript::SetCameraFieldOfView(float fov) {
  if (cameraObjCamera) cameraObjCamera->fieldOfView = fov;
}

void MainScript::CameraUpdate() {
  if (!cameraObjTransform || !camParentObjInGameTransform || !ballTransform) return;
  const glm::vec3 ball = ballTransform->position();
  camTargetPos.z = ball.z < CAM_POS_LIMIT_Z ? ball.z - 10.0f : 75.0f;
  if (ballReachedEnd) camTargetPos.x = 0.0f;
  else if (ball.x > -camPosLimitX && ball.x < camPosLimitX) camTargetPos.x = ball.x;
  else camTargetPos.x = ball.x <= -camPosLimitX ? -camPosLimitX : camPosLimitX;

  Transform* parent = cameraObjTransform->parent();
  const float unscaled = Time::unscaledDeltaTime;
  if (parent && (parent == camParentObjMainMenuTransform || parent == camParentObjInGameTransform ||
                 parent == camParentObjPinSelectTransform)) {
    cameraObjTransform->localPosition =
        smoothDamp(cameraObjTransform->localPosition, glm::vec3(0.0f), camPosVelocity, 0.8f, kNoSpeedLimit, unscaled);
    SetCameraLocalRotSmooth(0.4f);
    if (parent == camParentObjMainMenuTransform && Time::time - sceneLoadedTime > 1.5) {
      const float s = std::sin(cameraAnimSpeed), c = std::cos(cameraAnimSpeed);
      const float p = 1.3f * s, q = (1.3f * c) * (1.3f * s);
      camParentObjMainMenuTransform->setPosition(CAM_MENU_PARENT_DEFAULT_POS + glm::vec3(p, 0.0f, 1.8f * q));
      camParentObjMainMenuTransform->setEulerAngles(CAM_MENU_PARENT_DEFAULT_ROT + glm::vec3(p, q, q));
      cameraAnimSpeed += Time::deltaTime * 0.18f;
    }
  }

  glm::vec3 follow = camParentObjInGameTransform->position();
  follow.z = smoothDamp(follow.z, camTargetPos.z, camParentPosVelocity.z, 0.5f, Time::deltaTime);
  follow.x = smoothDamp(follow.x, camTargetPos.x, camParentPosVelocity.x, 0.3f, Time::deltaTime);
  camParentObjInGameTransform->setPosition(follow);
  if (shotStarted) SetCameraFieldOfView(defaultFOV + std::fabs(follow.z - camTargetPos.z) / 3.0f);
}

void MainScript::SetCameraLocalRotSmooth(float timeVal) {
  glm::vec3 e = cameraObjTransform->localEulerAngles();
  for (int axis = 0; axis < 3; ++axis) {
    float& angle = e[axis];
    angle = std::fmod(angle, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    if (angle <= 0.0001f) continue;
    float d = 0.00001f - angle;
    d = std::clamp(d - std::floor(d / 360.0f) * 360.0f, 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    angle = smoothDamp(angle, angle + d, camRotVelocity[axis], timeVal, Time::unscaledDeltaTime);
  }
  cameraObjTransform->setLocalEulerAngles(e);
}

void MainScript::AnimateFlyingCamera() {
  if (!camParentObjMainMenuTransform) return;
  const float s = std::sin(cameraAnimSpeed), c = std::cos(cameraAnimSpeed);
  const float A = 5.3f * s, B = (5.3f * c) * A, C = 4.3f * s;
  camParentObjMainMenuTransform->setEulerAngles(glm::vec3(A + 9.5f, 3.0f * B, 2.0f * C));
  camParentObjMainMenuTransform->setPosition(glm::vec3(C + 3.5f * A, C + 9.0f, C + 1.2f * B - 48.0f));
}
