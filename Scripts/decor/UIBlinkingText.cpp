// UIBlinkingText: the triangle wave of real time on the fade group's alpha.
#include "Scripts/decor/UIBlinkingText.h"

#include <cmath>

#include "Scripts/_Common/OVUtils.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

using namespace eng;

// Caches the fade group once, then sets its alpha from the clock in each Update; without a group
// it stays idle.
void UIBlinkingText::Awake() {
  group_ = gameObject()->GetComponent<CanvasGroup>();
  if (!group_) OVUtils::DebugLog("UIBlinkingText on " + gameObject()->name + " has no fade group", LogType::Error);
}

float UIBlinkingText::AlphaAt(double realTime) {
  const double t = 2.0 * realTime;
  // The fraction of t runs 0 to 1 every half second: time 0.25 gives 1, time 0.375 gives 0.75.
  return static_cast<float>(1.0 - std::fabs(t - std::floor(t) - 0.5));
}

void UIBlinkingText::Update() {
  if (group_) group_->alpha = AlphaAt(Time::realtimeSinceStartup);
}
