// RenderSettings: scene settings and the values in force.
#include "engine/graphics/RenderSettings.h"

#include <nlohmann/json.hpp>

#include "engine/graphics/Registry.h"
#include "engine/graphics/Skybox.h"
#include "engine/ui/UiJson.h"

namespace eng {

void RenderSettings::configure(const nlohmann::json& j) {
  glm::vec4 a(ambientLight, 1.0f);
  uijson::readColor(j, "ambient", a);
  float intensity = 1.0f;
  uijson::read(j, "ambientIntensity", intensity);
  // The intensity is folded into the stored colour and the alpha is dropped: 0.25 grey at
  // intensity 2 is kept as 0.5.
  ambientLight = glm::vec3(a) * intensity;
  if (auto it = j.find("skybox"); it != j.end() && it->is_object()) readSky(*it, skybox);
}

void RenderSettings::OnEnable() { Registry<RenderSettings>::add(this); }
void RenderSettings::OnDisable() { Registry<RenderSettings>::remove(this); }
void RenderSettings::OnDestroy() { Registry<RenderSettings>::remove(this); }

// Registry appends on enable, so back() is the latest instance. If A and then B are enabled, B's
// light holds; when B is disabled, A's returns.
glm::vec3 RenderSettings::ambient() {
  const auto& all = Registry<RenderSettings>::all();
  return all.empty() ? Lighting{}.ambient : all.back()->ambientLight;
}

SkyGradient RenderSettings::sky() {
  const auto& all = Registry<RenderSettings>::all();
  return all.empty() ? SkyGradient{} : all.back()->skybox;
}

}  // namespace eng
