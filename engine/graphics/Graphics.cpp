// Graphics: component registration and the content sprites' table.
#include "engine/graphics/Graphics.h"

#include <string>

#include "content/Catalogue.h"
#include "content/UiTextures.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Skybox.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Sprites.h"

namespace eng {

void registerGraphicsComponents() {
  ComponentRegistry::add<Camera>("Camera");
  ComponentRegistry::add<Light>("Light");
  ComponentRegistry::add<RenderSettings>("RenderSettings");
  ComponentRegistry::add<Skybox>("Skybox");
  ComponentRegistry::add<MeshRenderer>("MeshRenderer");
  ComponentRegistry::add<LineRenderer>("LineRenderer");
  ComponentRegistry::add<ParticleEmitter>("ParticleSystem");
}

void defineContentSprites() {
  for (std::string_view name : content::textureNames()) {
    const Image& image = content::texture(name);
    SpriteInfo info;
    info.size = {static_cast<float>(image.width), static_cast<float>(image.height)};
    if (name == "ui_rounded") info.border = glm::vec4(static_cast<float>(content::kRoundedSlice));
    if (name == "ui_panel_shadow") info.border = glm::vec4(static_cast<float>(content::kPanelShadowSlice));
    Sprites::define(std::string(name), info);
  }
}

}  // namespace eng
