// RenderSettings: the scene-wide lighting values — the ambient light and the sky cameras
// fall back to. One enabled instance in any loaded scene sets them; without one the
// renderer's defaults hold. The key light is a Light component.
//
// Scene settings: "ambient" ("#RRGGBBAA"), "ambientIntensity", "skybox" {Skybox's keys}.
#pragma once
#include <glm/vec3.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class RenderSettings : public Component {
  ZK_COMPONENT(RenderSettings)
 public:
  glm::vec3 ambientLight = Lighting{}.ambient;
  SkyGradient skybox;

  void configure(const nlohmann::json& j) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The values in force: the last enabled instance's, else the defaults.
  static glm::vec3 ambient();
  static SkyGradient sky();
};

}  // namespace eng
