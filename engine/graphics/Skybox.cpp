// Skybox: scene settings and the choice of sky per camera.
#include "engine/graphics/Skybox.h"

#include <nlohmann/json.hpp>

#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiJson.h"

namespace eng {

// The gradient keeps three components, so each colour is widened with alpha 1 for readColor and
// loses its alpha on the way back. Starting from the present values lets partial settings change
// just one band.
void readSky(const nlohmann::json& j, SkyGradient& sky) {
  glm::vec4 top(sky.top, 1.0f), horizon(sky.horizon, 1.0f), bottom(sky.bottom, 1.0f);
  uijson::readColor(j, "top", top);
  uijson::readColor(j, "horizon", horizon);
  uijson::readColor(j, "bottom", bottom);
  uijson::read(j, "exponent", sky.exponent);
  sky.top = top;
  sky.horizon = horizon;
  sky.bottom = bottom;
}

void Skybox::configure(const nlohmann::json& j) { readSky(j, sky); }

SkyGradient Skybox::skyFor(const Camera& camera) {
  // A disabled Skybox counts as none, so the camera falls back to the scene's sky.
  if (auto* own = camera.gameObject()->GetComponent<Skybox>(); own && own->enabled()) return own->sky;
  return RenderSettings::sky();
}

}  // namespace eng
