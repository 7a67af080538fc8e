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
#include "engine/graphics/UiParticles.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Sprites.h"

namespace eng {
namespace {

// The sizes the catalogue promises for its big families, so a headless run need not paint
// sixteen balls to learn that they are 512x256.
glm::vec2 documentedSize(std::string_view name) {
  if (name.starts_with("ball")) return {512.0f, 256.0f};
  if (name.starts_with("icon_")) return {128.0f, 128.0f};
  return {0.0f, 0.0f};
}

SpriteInfo spriteInfo(std::string_view textureName) {
  SpriteInfo info;
  info.size = documentedSize(textureName);
  if (info.size.x <= 0.0f) {
    info.size = glm::vec2(content::textureSize(textureName));
  }
  if (textureName == "ui_rounded") info.border = glm::vec4(static_cast<float>(content::kRoundedSlice));
  if (textureName == "ui_panel_shadow") info.border = glm::vec4(static_cast<float>(content::kPanelShadowSlice));
  return info;
}

}  // namespace

void registerGraphicsComponents() {
  ComponentRegistry::add<Camera>("Camera");
  ComponentRegistry::add<Light>("Light");
  ComponentRegistry::add<RenderSettings>("RenderSettings");
  ComponentRegistry::add<Skybox>("Skybox");
  ComponentRegistry::add<MeshRenderer>("MeshRenderer");
  ComponentRegistry::add<LineRenderer>("LineRenderer");
  ComponentRegistry::add<ParticleEmitter>("ParticleSystem");
  ComponentRegistry::add<UIParticles>("UIParticles");
}

void defineContentSprites() {
  for (std::string_view name : content::textureNames())
    Sprites::defineLazily(std::string(name), [name] { return spriteInfo(name); });
}

}  // namespace eng
