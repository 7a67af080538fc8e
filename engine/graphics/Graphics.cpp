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
namespace {

struct SpriteAlias {
  std::string_view sprite, texture;
};
// The scenes' short names for the UI's building blocks.
constexpr SpriteAlias kSpriteAliases[] = {{"ui_round", "ui_rounded"}, {"ui_circle", "ui_button_round"}};

SpriteInfo spriteInfo(std::string_view textureName) {
  const Image& image = content::texture(textureName);
  SpriteInfo info;
  info.size = {static_cast<float>(image.width), static_cast<float>(image.height)};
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
}

void defineContentSprites() {
  for (std::string_view name : content::textureNames()) Sprites::define(std::string(name), spriteInfo(name));
  for (const SpriteAlias& a : kSpriteAliases) Sprites::define(std::string(a.sprite), spriteInfo(a.texture));
}

std::string_view spriteTexture(std::string_view sprite) {
  for (const SpriteAlias& a : kSpriteAliases)
    if (a.sprite == sprite) return a.texture;
  return sprite;
}

}  // namespace eng
