// ContactShadow: the soft dark patch where something stands on the floor (a pin on the deck).
// Each frame it lies flat on the floor under its foot point and darkens with how upright the
// thing stands between its foot and tip points: full while it stands, gone once it leans past
// about 40 degrees, lifts off the floor or is not over it. A lying pin's shadow is its streak.
//
// Scene settings: "foot", "tip" (scene paths; their first object must be in the scene, the
// rest is looked up each frame until it has been made), "floorY" (the floor's
// height, default 0), "fadeHeight" (a foot this far above the floor casts nothing, 0.4),
// "alpha" (the patch's darkness at its full, 0.5). The object's MeshRenderer draws the patch.
#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class MeshRenderer;
class Transform;
}  // namespace eng

class ContactShadow : public eng::Component {
  ZK_COMPONENT(ContactShadow)
 public:
  std::string footPath, tipPath;
  float floorY = 0.0f;
  float fadeHeight = 0.4f;
  float alpha = 0.5f;

  void configure(const nlohmann::json& j) override;
  void Awake() override;
  void LateUpdate() override;

  // The darkness for a foot at this height above the floor and this upright share (the
  // foot-to-tip direction's up component).
  float StrengthFor(float heightAboveFloor, float upright) const;

 private:
  eng::MeshRenderer* renderer_ = nullptr;
  eng::Transform* foot_ = nullptr;
  eng::Transform* tip_ = nullptr;
};
