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
// Stays silent on a missing object, as transformOf has already reported the same path; also null
// when the object has no Camera.
Camera* cameraOf(const char* path) {
  GameObject* g = GameObject::Find(path);
  return g ? g->GetComponent<Camera>() : nullptr;
}
}  // namespace

// Missing scene objects leave null pointers, which the other rig methods test for. The screen size
// has to be known before this runs.
void MainScript::CameraInit() {
  rig.cameraObjTransform = transformOf("Camera");
  rig.cameraObjCamera = cameraOf("Camera");
  rig.camParentObjMainMenuTransform = transformOf("CameraParentMainMenu");
  rig.camParentObjInGameTransform = transformOf("CameraParentInGame");
  rig.camParentObjPinSelectTransform = transformOf("CameraParentPinSelect");
  // Taller than 16:9: keep the horizontal field a 9:16 screen has at 60 degrees.
  if (rig.cameraObjCamera && static_cast<int>(std::floor(100.0f * screenHeight / screenWidth)) > 177) {
    // Turns the fixed horizontal field into a vertical one. At an aspect of 0.5625 (9:16) the
    // 35.98 degrees give 60; at 0.5 (9:18) they give about 66. A 16:9-tall screen itself gives 177
    // in the test above and keeps its field.
    const float aspect = rig.cameraObjCamera->aspect();
    rig.cameraObjCamera->fieldOfView =
        glm::degrees(2.0f * std::atan(std::tan(glm::radians(rig.fixedHorizontalFOV) / 2.0f) / aspect));
    // The chase view widens from this value and CameraToMenu returns to it.
    rig.defaultFOV = rig.cameraObjCamera->fieldOfView;
  }
  if (!rig.cameraObjTransform || !rig.camParentObjMainMenuTransform) return;
  // Read before anything moves the menu parent, since the hover in CameraUpdate is an offset from
  // this pose.
  rig.CAM_MENU_PARENT_DEFAULT_POS = rig.camParentObjMainMenuTransform->position();
  rig.CAM_MENU_PARENT_DEFAULT_ROT = rig.camParentObjMainMenuTransform->eulerAngles();
  // The camera starts away from its parent; CameraUpdate then damps the local offset to zero,
  // which makes the opening flight.
  rig.cameraObjTransform->setPosition(CAM_FIRST_START_POS);
  rig.cameraObjTransform->setParent(rig.camParentObjMainMenuTransform, true);
}

void MainScript::SetCameraFieldOfView(float fov) {
  if (rig.cameraObjCamera) rig.cameraObjCamera->fieldOfView = fov;
}

// Two motions run here. The camera glides to its present parent in unscaled time, so it keeps
// moving when the game's time is slowed or stopped. The in-game parent chases the ball in scaled
// time, even while the camera rides elsewhere.
void MainScript::CameraUpdate() {
  if (!rig.cameraObjTransform || !rig.camParentObjInGameTransform || !BallTransform()) return;
  const glm::vec3 ball = BallTransform()->position();
  // Short of the limit the target trails the ball by 10, so a ball at z 20 gives 10; from the
  // limit on it rests at 75. Sideways the target follows the ball within plus or minus
  // camPosLimitX and returns to the centre once the ball has reached the end.
  rig.camTargetPos.z = ball.z < CAM_POS_LIMIT_Z ? ball.z - 10.0f : 75.0f;
  if (ballReachedEnd()) rig.camTargetPos.x = 0.0f;
  else if (ball.x > -camPosLimitX && ball.x < camPosLimitX) rig.camTargetPos.x = ball.x;
  else rig.camTargetPos.x = ball.x <= -camPosLimitX ? -camPosLimitX : camPosLimitX;

  Transform* parent = rig.cameraObjTransform->parent();
  const float unscaled = Time::unscaledDeltaTime;
  if (parent && (parent == rig.camParentObjMainMenuTransform || parent == rig.camParentObjInGameTransform ||
                 parent == rig.camParentObjPinSelectTransform)) {
    rig.cameraObjTransform->localPosition =
        smoothDamp(rig.cameraObjTransform->localPosition, glm::vec3(0.0f), rig.camPosVelocity, 0.8f, kNoSpeedLimit, unscaled);
    SetCameraLocalRotSmooth(0.4f);
    if (parent == rig.camParentObjMainMenuTransform && Time::time - sceneLoadedTime > 1.5) {
      // A slow figure of eight: p swings by 1.3 and q, which equals 0.845 times the sine of twice
      // the phase, runs at double the rate. At phase 0 both are 0, which is the default pose.
      const float s = std::sin(rig.cameraAnimSpeed), c = std::cos(rig.cameraAnimSpeed);
      const float p = 1.3f * s, q = (1.3f * c) * (1.3f * s);
      rig.camParentObjMainMenuTransform->setPosition(rig.CAM_MENU_PARENT_DEFAULT_POS + glm::vec3(p, 0.0f, 1.8f * q));
      rig.camParentObjMainMenuTransform->setEulerAngles(rig.CAM_MENU_PARENT_DEFAULT_ROT + glm::vec3(p, q, q));
      // At 0.18 radians a second one full round takes about 35 seconds.
      rig.cameraAnimSpeed += Time::deltaTime * 0.18f;
    }
  }

  glm::vec3 follow = rig.camParentObjInGameTransform->position();
  follow.z = smoothDamp(follow.z, rig.camTargetPos.z, rig.camParentPosVelocity.z, 0.5f, Time::deltaTime);
  follow.x = smoothDamp(follow.x, rig.camTargetPos.x, rig.camParentPosVelocity.x, 0.3f, Time::deltaTime);
  rig.camParentObjInGameTransform->setPosition(follow);
  // The field widens by a third of a degree for each unit the parent lags behind its target: a lag
  // of 12 adds 4 degrees.
  if (shotStarted()) SetCameraFieldOfView(rig.defaultFOV + std::fabs(follow.z - rig.camTargetPos.z) / 3.0f);
}

// Damps each local angle to zero the short way round. From 350 the difference becomes about +10
// and the angle climbs to 360; from 90 it becomes 270, is turned into -90, and the angle falls.
// The caller must have checked that the camera transform exists.
void MainScript::SetCameraLocalRotSmooth(float timeVal) {
  glm::vec3 e = rig.cameraObjTransform->localEulerAngles();
  for (int axis = 0; axis < 3; ++axis) {
    float& angle = e[axis];
    angle = std::fmod(angle, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    // Close enough to zero counts as arrived, so the axis is left as it is.
    if (angle <= 0.0001f) continue;
    float d = 0.00001f - angle;
    d = std::clamp(d - std::floor(d / 360.0f) * 360.0f, 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    angle = smoothDamp(angle, angle + d, rig.camRotVelocity[axis], timeVal, Time::unscaledDeltaTime);
  }
  rig.cameraObjTransform->setLocalEulerAngles(e);
}

// Changes only the parent; the flight itself is CameraUpdate closing the local offset.
void MainScript::CameraToLane() {
  if (rig.cameraObjTransform && rig.camParentObjInGameTransform)
    rig.cameraObjTransform->setParent(rig.camParentObjInGameTransform, true);
}

// The phase is set first because AnimateFlyingCamera poses the menu parent from it. The field is
// reset last to undo any widening left from the chase.
void MainScript::CameraToMenu() {
  rig.cameraAnimSpeed = 3.3f;
  AnimateFlyingCamera();
  if (rig.cameraObjTransform && rig.camParentObjMainMenuTransform)
    rig.cameraObjTransform->setParent(rig.camParentObjMainMenuTransform, true);
  SetCameraFieldOfView(rig.defaultFOV);
}

void MainScript::AnimateFlyingCamera() {
  if (!rig.camParentObjMainMenuTransform) return;
  const float s = std::sin(rig.cameraAnimSpeed), c = std::cos(rig.cameraAnimSpeed);
  const float A = 5.3f * s, B = (5.3f * c) * A, C = 4.3f * s;
  rig.camParentObjMainMenuTransform->setEulerAngles(glm::vec3(A + 9.5f, 3.0f * B, 2.0f * C));
  rig.camParentObjMainMenuTransform->setPosition(glm::vec3(C + 3.5f * A, C + 9.0f, C + 1.2f * B - 48.0f));
}
