// Light: the scene's key light, shining along its object's forward. The first enabled light
// is the key light; the ambient light is a RenderSettings value.
//
// Scene settings: "color" ("#RRGGBBAA"), "intensity".
#pragma once
#include <glm/vec4.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class Light : public Component {
  ZK_COMPONENT(Light)
 public:
  glm::vec4 color{1.0f};
  float intensity = 1.0f;

  void configure(const nlohmann::json& j) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The key light, the ambient light and `pixelLights` as the renderer takes them.
  static Lighting sceneLighting(int pixelLights);
};

}  // namespace eng
