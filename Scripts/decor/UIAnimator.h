// UIAnimator: makes a UI element take part in screen transitions: it slides toward its
// anchor, shrinks and fades as the shared transition value rises, and the title banner
// follows its own value. Elements may also be lifted by the banner advertisement.
#pragma once
#include "engine/scene/Component.h"

namespace eng {
class CanvasGroup;
}

class UIAnimator : public eng::Component {
  ZK_COMPONENT(UIAnimator)
 public:
  bool animX = false;
  bool animY = false;
  bool animScaleX = false;
  bool animScaleY = false;
  bool animAlpha = false;
  bool isGameName = false;
  bool affectedByBannerAd = false;
  float targetPosX = 0.0f;
  float targetPosY = 0.0f;

  void configure(const nlohmann::json& j) override;
  void Start() override;
  void Update() override;

 private:
  eng::RectTransform* rt = nullptr;
  eng::CanvasGroup* cg = nullptr;
};
