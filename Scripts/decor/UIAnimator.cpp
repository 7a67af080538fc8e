// UIAnimator: first-frame placement and the per-frame follow of the transition values.
#include "Scripts/decor/UIAnimator.h"

#include <nlohmann/json.hpp>

#include "Scripts/game/MainScript.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

using namespace eng;

// Poses a UI element from the shared transition values in MainScript, where 0 is the resting pose
// and 1 the far end of the slide, shrink or fade. Start caches the transform and the fade group,
// records the position it finds as the resting target and sets the first pose. Update recomputes
// the pose from that stored target instead of the current position, so nothing accumulates from
// frame to frame.
void UIAnimator::configure(const nlohmann::json& j) {
  animX = j.value("animX", animX);
  animY = j.value("animY", animY);
  animScaleX = j.value("animScaleX", animScaleX);
  animScaleY = j.value("animScaleY", animScaleY);
  animAlpha = j.value("animAlpha", animAlpha);
  isGameName = j.value("isGameName", isGameName);
  affectedByBannerAd = j.value("affectedByBannerAd", affectedByBannerAd);
}

void UIAnimator::Start() {
  rt = rectTransform();
  if (!rt) return;
  const float v = MainScript::btnAnimValue;
  if (animAlpha || isGameName) {
    cg = gameObject()->GetComponent<CanvasGroup>();
    if (cg) cg->alpha = 1.0f - v;
  }
  if (animScaleX) rt->localScale.x = 1.0f - v;
  if (animScaleY) rt->localScale.y = 1.0f - v;
  if (isGameName) {
    // Read before the next line moves the element, because Update works from this resting
    // position.
    targetPosY = rt->anchoredPosition.y;
    rt->anchoredPosition.y = targetPosY * (1.0f - MainScript::gameNamePos);
    if (cg) cg->alpha = 1.0f - MainScript::gameNamePos;
    return;
  }
  if (animX) {
    targetPosX = rt->anchoredPosition.x;
    rt->anchoredPosition.x = targetPosX * (1.0f - v);
  }
  if (animY) {
    targetPosY = rt->anchoredPosition.y;
    rt->anchoredPosition.y = targetPosY * (1.0f - v);
  }
}

void UIAnimator::Update() {
  if (!rt) return;
  const float v = MainScript::btnAnimValue;
  if (MainScript::bAnimateGui) {
    if (animAlpha && cg) cg->alpha = 1.0f - v;
    if (animScaleX) rt->localScale.x = 1.0f - v;
    if (animScaleY) rt->localScale.y = 1.0f - v;
    if (isGameName) {
      const float g = MainScript::gameNamePos;
      // Ends a tenth beyond the anchor: with targetPosY 200, g 0.5 gives 90 and g 1 gives -20.
      rt->anchoredPosition.y = targetPosY + g * (-1.1f * targetPosY);
      if (cg) cg->alpha = 1.0f - g;
      return;
    }
    if (animX) rt->anchoredPosition.x = targetPosX + v * (-1.1f * targetPosX);
    if (animY) rt->anchoredPosition.y = targetPosY + v * (-1.1f * targetPosY);
  }
  // Outside the transition check, so the lift is also applied between transitions; it replaces the
  // y set just above.
  if (affectedByBannerAd)
    rt->anchoredPosition.y = targetPosY + v * (-1.1f * targetPosY) + static_cast<float>(MainScript::adDisplacement);
}
