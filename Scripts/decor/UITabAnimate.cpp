// UITabAnimate: the appearance replayed from nothing on every enable.
#include "Scripts/decor/UITabAnimate.h"

#include <nlohmann/json.hpp>

#include "Scripts/_Common/OVUtils.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"

using namespace eng;

// Replays an eased rise from 0 to 1 on each enable. Awake caches the transform and, for a group,
// the fade group; OnEnable resets the value and picks the smoothing time; Update advances the
// value and writes it to the alpha or the x scale.
void UITabAnimate::configure(const nlohmann::json& j) { forGroup = j.value("forGroup", forGroup); }

void UITabAnimate::Awake() {
  tr_ = &transform();
  if (!forGroup) return;
  group_ = gameObject()->GetComponent<CanvasGroup>();
  if (!group_) OVUtils::DebugLog("UITabAnimate on " + gameObject()->name + " has no fade group", LogType::Error);
}

void UITabAnimate::OnEnable() {
  comingAnimValue = 0.0f;
  comingAnimTarget = 1.0f;
  if (forGroup) {
    // Cleared here as well as in Update, so the content does not show at its old alpha before the
    // first step.
    if (group_) group_->alpha = 0.0f;
    comingAnimTime = 0.4f;
  } else {
    if (tr_) tr_->localScale.x = 0.0f;
    comingAnimTime = 0.1f;
  }
}

void UITabAnimate::Update() {
  comingAnimValue = smoothDamp(comingAnimValue, comingAnimTarget, comingAnimVel, comingAnimTime, Time::unscaledDeltaTime);
  if (forGroup) {
    if (group_) group_->alpha = comingAnimValue;
  } else if (tr_) {
    tr_->localScale.x = comingAnimValue;
  }
}
