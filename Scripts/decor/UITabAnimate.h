// UITabAnimate: a tab's content that grows in (x scale) or, for a whole group, fades in each
// time it is enabled, on the unscaled frame time so it also plays while the game is paused.
#pragma once
#include "engine/scene/Component.h"

namespace eng {
class CanvasGroup;
}

class UITabAnimate : public eng::Component {
  ZK_COMPONENT(UITabAnimate)
 public:
  bool forGroup = false;

  void configure(const nlohmann::json& j) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  float comingAnimValue = 0.0f;
  // Kept across enables: a tab reopened mid-animation picks up its last speed.
  float comingAnimVel = 0.0f;
  float comingAnimTarget = 1.0f;
  float comingAnimTime = 0.1f;
  eng::Transform* tr_ = nullptr;
  eng::CanvasGroup* group_ = nullptr;
};
