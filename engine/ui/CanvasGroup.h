// CanvasGroup: the fade group of a UI container. Its alpha multiplies the alpha of every
// graphic below it, groups nesting by product; `interactable` off makes the controls below
// ignore the pointer, `blocksRaycasts` off lets hits pass through the graphics below. A group
// with `ignoreParentGroups` stops the groups above it from counting. A disabled group counts
// for nothing.
//
// Scene settings: "alpha" (0..1), "interactable", "blocksRaycasts", "ignoreParentGroups".
#pragma once
#include "engine/ui/UIBehaviour.h"

namespace eng {

class CanvasGroup : public UIBehaviour {
  ZK_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void configure(const nlohmann::json& j) override;

  // The product of the alphas of the groups at and above the object.
  static float effectiveAlpha(const GameObject* obj);
  static bool allowsRaycasts(const GameObject* obj);
  static bool allowsInteraction(const GameObject* obj);

  // What the groups at and above an object give it, worked out from what they give its
  // parent: a walk down the tree asks each object once, not its whole line of parents again.
  struct Inherited {
    float alpha = 1.0f;
    bool raycasts = true;
  };
  static Inherited inherited(const GameObject* obj);
  static Inherited inherited(const GameObject* obj, const Inherited& parent);
};

}  // namespace eng
