// ContactShadow: following the foot point and fading with lean and height.
#include "Scripts/play/ContactShadow.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "Scripts/_Common/OVUtils.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiJson.h"

using namespace eng;

namespace {
// Upright shares between which the patch fades: cos 40 degrees to cos 15 degrees.
constexpr float kLeanGone = 0.766f, kLeanFull = 0.966f;

float ramp(float from, float to, float x) { return std::clamp((x - from) / (to - from), 0.0f, 1.0f); }

// The object at "root/a/b", or null while some part below the root is not there yet: the
// root must exist, the rest may be made later, so only the root's look-up is held to the scene.
Transform* findWhenMade(const std::string& path) {
  const auto slash = path.find('/');
  GameObject* root = GameObject::Find(path.substr(0, slash));
  Transform* at = root ? &root->transform() : nullptr;
  for (std::size_t from = slash; at && from != std::string::npos;) {
    const auto next = path.find('/', from + 1);
    const std::string part = path.substr(from + 1, next == std::string::npos ? std::string::npos : next - from - 1);
    Transform* found = nullptr;
    for (Transform* c : at->children())
      if (c->gameObject()->name == part) found = c;
    at = found;
    from = next;
  }
  return at;
}
}  // namespace

void ContactShadow::configure(const nlohmann::json& j) {
  uijson::read(j, "foot", footPath);
  uijson::read(j, "tip", tipPath);
  uijson::read(j, "floorY", floorY);
  uijson::read(j, "fadeHeight", fadeHeight);
  uijson::read(j, "alpha", alpha);
}

void ContactShadow::Awake() {
  renderer_ = gameObject()->GetComponent<MeshRenderer>();
  if (!renderer_) OVUtils::DebugLog("ContactShadow on " + gameObject()->name + " has no mesh renderer", LogType::Error);
}

float ContactShadow::StrengthFor(float heightAboveFloor, float upright) const {
  const float lift = fadeHeight > 0.0f ? 1.0f - ramp(0.0f, fadeHeight, heightAboveFloor) : 1.0f;
  return alpha * lift * ramp(kLeanGone, kLeanFull, upright) * (heightAboveFloor < -0.05f ? 0.0f : 1.0f);
}

void ContactShadow::LateUpdate() {
  if (!renderer_) return;
  // The points may belong to objects made after this one (the rack is cloned at set-up).
  if (!foot_) foot_ = findWhenMade(footPath);
  if (!tip_) tip_ = findWhenMade(tipPath);
  float strength = 0.0f;
  if (foot_ && tip_) {
    const glm::vec3 foot = foot_->position(), tip = tip_->position();
    const glm::vec3 axis = tip - foot;
    const float length = glm::length(axis);
    strength = length > 1e-4f ? StrengthFor(foot.y - floorY, axis.y / length) : 0.0f;
    transform().setPosition({foot.x, floorY, foot.z});
  }
  renderer_->material.color.a = strength;
  renderer_->setEnabled(strength > 0.004f);
}
