// Light: scene settings and the lighting a frame is drawn with.
#include "engine/graphics/Light.h"

#include <nlohmann/json.hpp>

#include "engine/graphics/Registry.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiJson.h"

namespace eng {

// Enabled lights are kept in a registry in the order they were enabled, and sceneLighting joins
// the first of them with the ambient and sky values of RenderSettings.
void Light::configure(const nlohmann::json& j) {
  uijson::readColor(j, "color", color);
  uijson::read(j, "intensity", intensity);
}

void Light::OnEnable() { Registry<Light>::add(this); }
void Light::OnDisable() { Registry<Light>::remove(this); }
// Removing a light that OnDisable has already taken out changes nothing.
void Light::OnDestroy() { Registry<Light>::remove(this); }

Lighting Light::sceneLighting(int pixelLights) {
  Lighting l;
  // With no enabled light, the key direction and colour keep Lighting's defaults.
  if (const auto& all = Registry<Light>::all(); !all.empty()) {
    const Light& key = *all.front();
    l.keyDirection = key.transform().forward();
    l.keyColor = glm::vec3(key.color) * key.intensity;
  }
  l.ambient = RenderSettings::ambient();
  l.hall = RenderSettings::sky();
  l.pixelLightCount = pixelLights;
  return l;
}

}  // namespace eng
