// CanvasGroup: how nested fade groups combine.
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/UiJson.h"

namespace eng {

// Groups are combined from an object upwards: alphas multiply, while a single false flag is enough
// to refuse raycasts or interaction. The static queries walk the whole line of parents; the
// two-argument inherited() gets the same alpha and raycast answers from one object's groups and
// its parent's result.
void CanvasGroup::configure(const nlohmann::json& j) {
  uijson::read(j, "alpha", alpha);
  uijson::read(j, "interactable", interactable);
  uijson::read(j, "blocksRaycasts", blocksRaycasts);
  uijson::read(j, "ignoreParentGroups", ignoreParentGroups);
}

namespace {
// Calls fn on every counting group from the object up; fn returns false to stop.
template <class Fn>
void forEachGroup(const GameObject* obj, Fn fn) {
  for (const GameObject* g = obj; g; g = g->parent())
    for (auto& c : g->components()) {
      auto* cg = componentAs<CanvasGroup>(c.get());
      if (!cg || !cg->enabled()) continue;
      // The group with ignoreParentGroups has already been counted here; only what comes after it
      // is cut off.
      if (!fn(*cg) || cg->ignoreParentGroups) return;
    }
}
}  // namespace

float CanvasGroup::effectiveAlpha(const GameObject* obj) {
  float a = 1.0f;
  forEachGroup(obj, [&](const CanvasGroup& g) {
    // Clamped per group, so an alpha of 2 above one of 0.5 gives 0.5, not 1.
    a *= std::clamp(g.alpha, 0.0f, 1.0f);
    return true;
  });
  return a;
}

bool CanvasGroup::allowsRaycasts(const GameObject* obj) {
  bool ok = true;
  // The assignment both records the answer and stops the walk at the first false; with no groups,
  // ok stays true.
  forEachGroup(obj, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
  return ok;
}

bool CanvasGroup::allowsInteraction(const GameObject* obj) {
  bool ok = true;
  forEachGroup(obj, [&](const CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

CanvasGroup::Inherited CanvasGroup::inherited(const GameObject* obj) {
  return {effectiveAlpha(obj), allowsRaycasts(obj)};
}

CanvasGroup::Inherited CanvasGroup::inherited(const GameObject* obj, const Inherited& parent) {
  float alpha = 1.0f;
  // Alpha and raycasts are settled separately, because blocksRaycasts off ends the raycast
  // question while alphas must still multiply.
  bool alphaCut = false, raycastsDecided = false, raycasts = true;
  for (auto& c : obj->components()) {
    auto* cg = componentAs<CanvasGroup>(c.get());
    if (!cg || !cg->enabled()) continue;
    if (!alphaCut) {
      alpha *= std::clamp(cg->alpha, 0.0f, 1.0f);
      alphaCut = cg->ignoreParentGroups;
    }
    if (!raycastsDecided && (!cg->blocksRaycasts || cg->ignoreParentGroups)) {
      raycasts = cg->blocksRaycasts;
      raycastsDecided = true;
    }
    if (alphaCut && raycastsDecided) break;
  }
  // Alpha 0.5 under a parent's 0.8 gives 0.4, or 0.5 when the group ignores its parents.
  return {alphaCut ? alpha : alpha * parent.alpha, raycastsDecided ? raycasts : parent.raycasts};
}

}  // namespace eng
