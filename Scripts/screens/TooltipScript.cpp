// TooltipScript: the open/close animation on unscaled time and the shared open list.
#include "Scripts/screens/TooltipScript.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

using namespace eng;

// Opens and closes tooltips by easing one value that drives both scale and, if wanted, alpha. Show
// puts the tooltip on this shared list; Hide empties the list and starts the closing animation on
// what was in it.
std::vector<TooltipScript*>& TooltipScript::tooltips() {
  static std::vector<TooltipScript*> list = [] {
    std::vector<TooltipScript*> v;
    v.reserve(5);
    return v;
  }();
  return list;
}

void TooltipScript::configure(const nlohmann::json& j) { animAlpha = j.value("animAlpha", animAlpha); }

void TooltipScript::Start() {
  tt = &transform();
  cg = gameObject()->GetComponent<CanvasGroup>();
  ResetScale();
}

void TooltipScript::ResetScale() {
  transform().localScale.x = 0.0f;
  transform().localScale.y = 0.0f;
}

void TooltipScript::startAnim(float target) {
  // Stops the running animation first, or two coroutines would write the same value and scale.
  StopCoroutine(animTask_);
  animTask_ = StartCoroutine(Animat(target));
}

void TooltipScript::Show() {
  animValue = 0.0f;
  startAnim(1.0f);
  tooltips().push_back(this);
}

void TooltipScript::Hide() {
  auto list = tooltips();
  tooltips().clear();
  for (auto* t : list)
    if (t && t->gameObject() && !t->gameObject()->destroyed()) t->startAnim(0.0f);
}

eng::Coroutine TooltipScript::Animat(float targetVal) {
  float vel = 0.0f;
  for (;;) {
    animValue = smoothDamp(animValue, targetVal, vel, 0.08f, Time::unscaledDeltaTime);
    if (animAlpha && cg) cg->alpha = animValue;
    transform().localScale.x = animValue;
    transform().localScale.y = animValue;
    // Easing only approaches zero, so below 0.04 counts as closed. An opening animation has no end
    // of its own and runs until it is stopped.
    if (targetVal == 0.0f && animValue < 0.04f) break;
    co_await NextFrame();
  }
  animTask_ = 0;
}

void TooltipScript::OnDisable() {
  StopCoroutine(animTask_);
  ResetScale();
  tooltips().clear();
}

// Takes the pointer off the shared list so that Hide cannot reach a destroyed component.
void TooltipScript::OnDestroy() { std::erase(tooltips(), this); }
