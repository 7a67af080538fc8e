// UIDecorMotion: the transition scale, the pulse and rock, and the glide of UI decorations.
#include "Scripts/decor/UIDecorMotion.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Scripts/game/MainScript.h"
#include "Scripts/decor/Waves.h"
#include "engine/core/Time.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UiJson.h"

using namespace eng;

// Three independent movers for UI elements, driven either by MainScript's transition value or by
// real time. Each frame computes its pose directly from the current value or clock instead of
// adding to the last pose, so a long or skipped frame causes no drift. The time-based ones cache
// their rect transform first and do nothing without it.
void UIAnimForObjects::configure(const nlohmann::json& j) {
  uijson::read(j, "animScaleX", animScaleX);
  uijson::read(j, "animScaleY", animScaleY);
  uijson::read(j, "animScaleZ", animScaleZ);
}

void UIAnimForObjects::Start() { Follow(); }
void UIAnimForObjects::Update() { Follow(); }

void UIAnimForObjects::Follow() {
  // A transition value of 0.25 gives a scale of 0.75; unflagged axes keep their own scale.
  const float s = 1.0f - MainScript::btnAnimValue;
  glm::vec3& scale = transform().localScale;
  if (animScaleX) scale.x = s;
  if (animScaleY) scale.y = s;
  if (animScaleZ) scale.z = s;
}

void UIBobAnim::configure(const nlohmann::json& j) {
  uijson::read(j, "animScale", animScale);
  uijson::read(j, "animRotate", animRotate);
  uijson::read(j, "scaleAmount", scaleAmount);
  uijson::read(j, "scaleSpeed", scaleSpeed);
  uijson::read(j, "rotateAmount", rotateAmount);
  uijson::read(j, "rotateSpeed", rotateSpeed);
}

void UIBobAnim::Start() { rt_ = rectTransform(); }

float UIBobAnim::ScaleAt(double realTime) const {
  return 1.0f + scaleAmount * static_cast<float>(std::sin(realTime * scaleSpeed));
}

float UIBobAnim::AngleAt(double realTime) const {
  return rotateAmount * static_cast<float>(std::sin(realTime * rotateSpeed));
}

void UIBobAnim::Update() {
  if (!rt_) return;
  const double now = Time::realtimeSinceStartup;
  if (animScale) {
    const float a = ScaleAt(now);
    // Replaces the element's whole scale, so the pulse is around 1 whatever size it had before;
    // with scaleAmount 0.2 it runs from 0.8 to 1.2.
    rt_->localScale = {a, a, 0.0f};
  }
  if (animRotate) {
    // Reads the current angles first so that only z changes and the x and y tilt survives.
    glm::vec3 e = rt_->localEulerAngles();
    e.z = AngleAt(now);
    rt_->setLocalEulerAngles(e);
  }
}

void UIPingPongAnim::configure(const nlohmann::json& j) {
  uijson::read(j, "isFlipped", isFlipped);
  uijson::read(j, "dirX", dirX);
  uijson::read(j, "dirY", dirY);
  uijson::read(j, "speedVal", speedVal);
  uijson::read(j, "distanceVal", distanceVal);
}

void UIPingPongAnim::Awake() {
  rt_ = rectTransform();
  // Taken before any Update moves the element, as this is the centre of the glide.
  if (rt_) start_ = rt_->anchoredPosition;
}

float UIPingPongAnim::OffsetAt(double realTime) const {
  // Shifts the wave from 0..distanceVal to be centred on 0: with distance 10 and speed 30 it spans
  // -5 to 5, and a full cycle takes 20 / 30, about 0.67 seconds.
  const float w = waves::tri(realTime * speedVal, distanceVal) - 0.5f * distanceVal;
  return isFlipped ? w : -w;
}

void UIPingPongAnim::Update() {
  if (!rt_) return;
  const float w = OffsetAt(Time::realtimeSinceStartup);
  if (dirX) rt_->anchoredPosition.x = start_.x + w;
  if (dirY) rt_->anchoredPosition.y = start_.y + w;
}
