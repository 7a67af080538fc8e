// TooltipScript: a help bubble on the settings screen that pops open when shown and
// collapses on the next touch; every tooltip opened since the last hide closes together.
#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace eng {
class CanvasGroup;
}

class TooltipScript : public eng::Component {
  ZK_COMPONENT(TooltipScript)
 public:
  static std::vector<TooltipScript*>& tooltips();

  bool animAlpha = true;
  float animValue = 0.0f;

  void configure(const nlohmann::json& j) override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Show();
  static void Hide();
  void ResetScale();

 private:
  eng::Coroutine Animat(float targetVal);
  void startAnim(float target);
  eng::Transform* tt = nullptr;
  eng::CanvasGroup* cg = nullptr;
  eng::TaskId animTask_ = 0;
};
