// Logo: the start-up scene. Fades the logo in over a black cover, loads "main" in the
// background with its activation held, fills the bar as it loads, fades the logo out and
// hands over to the main scene.
#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

namespace eng {
class UIImage;
class CanvasGroup;
}  // namespace eng

class Logo : public eng::Component {
  ZK_COMPONENT(Logo)
 public:
  float animValue = 0.0f;
  float animTarget = 1.0f;
  float animVel = 0.0f;
  float animTime = 0.6f;
  bool bAnimScale = true;
  float logoScaleExtraVal = 0.0f;
  bool bLoading = false;
  std::shared_ptr<eng::AsyncOperation> asyncLoading;
  float loadingSmoothValue = 0.0f;
  float loadingSmoothVel = 0.0f;

  void Start() override;
  void Update() override;

 private:
  eng::Coroutine StartLoading(float t);
  void LoadLevelActivate();
  eng::Coroutine LoadLevelWait();
  eng::Coroutine ActivateLoadedScene(float t);

  eng::UIImage* progressImgComp = nullptr;
  eng::RectTransform* logoRectTrans = nullptr;
  eng::CanvasGroup* logoCG = nullptr;
  eng::CanvasGroup* blackFadeCG = nullptr;
};
