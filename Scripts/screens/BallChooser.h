// BallChooser: what the ball chooser (MainScriptBallSelect.cpp) keeps between frames: its scene
// objects, the carousel's turn and the pending hiding of the alley.
#pragma once
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Scheduler.h"

namespace eng {
class Camera;
class GameObject;
class MeshRenderer;
class RectTransform;
class Text;
class Toggle;
class Transform;
}  // namespace eng

struct BallChooser {
  // The carousel's slots: one set of eight designs at a time.
  static constexpr int TOTAL_SEL_BALLS_IN_SCENE = 8;
  eng::RectTransform* ballSelRawImgRectTrans = nullptr;
  eng::Text* ballSelectOkBtnText = nullptr;
  eng::Toggle* randomBallToggleComponent = nullptr;
  eng::GameObject* ballSelectLeftArrow = nullptr;
  eng::GameObject* ballSelectRightArrow = nullptr;
  eng::Text* ballSelectTitleText = nullptr;
  eng::Text* ballSelectSetTitleText = nullptr;
  // The centred ball's real-ball figures, shown on the real lane only.
  eng::Text* ballSelectFiguresText = nullptr;
  eng::GameObject* ballsSelHelpHandObj = nullptr;
  eng::GameObject* ballSelectedObj = nullptr;
  eng::GameObject* ballSelectionParentObj = nullptr;
  eng::GameObject* ballSelectionObj = nullptr;
  eng::Camera* cameraBallSelectCamera = nullptr;
  eng::GameObject* ballsLockedObj = nullptr;
  std::array<eng::Transform*, TOTAL_SEL_BALLS_IN_SCENE> ballSelBallsTransArray{};
  std::array<eng::MeshRenderer*, TOTAL_SEL_BALLS_IN_SCENE> ballSelInnerBallsRend{};
  float ballSelRotationTarget = 0.0f;
  float ballSelRotationVel = 0.0f;
  glm::vec3 ballSelBallRotateSpeed{0.0f};
  bool showBallSelectHelp = true;
  bool ballSelSwiped = false;
  // The pending hiding of the alley, 0.5 s of real time after the chooser opens.
  eng::TaskId ballSelActiveTask = 0;
  // What the carousel camera draws into, shown by the raw image; made at set-up.
  std::uint32_t ballSelRenderTarget = 0;
};
