// CatalogueAssets: the catalogue behind the asset source, and the sprites' table.
#include "content/CatalogueAssets.h"

#include <string>

#include "content/Banners.h"
#include "content/Catalogue.h"
#include "content/UiTextures.h"
#include "engine/ui/Sprites.h"

namespace content {
namespace {

// The sizes the catalogue promises for its big families, so a headless run need not paint
// sixteen balls to learn that they are 512x256, nor a banner to learn its width.
glm::vec2 documentedSize(std::string_view name) {
  if (name.starts_with("ball")) return {512.0f, 256.0f};
  if (name.starts_with("banner") && name.size() == 7 && name[6] >= '0' && name[6] < '0' + kBannerCount)
    return glm::vec2(bannerSize(name[6] - '0'));
  if (name.starts_with("icon_")) return {128.0f, 128.0f};
  return {0.0f, 0.0f};
}

eng::SpriteInfo spriteInfo(std::string_view textureName) {
  eng::SpriteInfo info;
  info.size = documentedSize(textureName);
  if (info.size.x <= 0.0f) {
    info.size = glm::vec2(textureSize(textureName));
  }
  if (textureName == "ui_rounded") info.border = glm::vec4(static_cast<float>(kRoundedSlice));
  if (textureName == "ui_panel_shadow") info.border = glm::vec4(static_cast<float>(kPanelShadowSlice));
  return info;
}

}  // namespace

const eng::MeshData& CatalogueAssets::mesh(std::string_view name) const { return content::mesh(name); }
eng::Image CatalogueAssets::takeTexture(std::string_view name) const { return content::takeTexture(name); }
std::string_view CatalogueAssets::meshTexture(std::string_view meshName) const {
  return content::meshTexture(meshName);
}

std::string_view CatalogueAssets::coarseMesh(std::string_view meshName) const {
  return content::coarseMesh(meshName);
}

bool CatalogueAssets::farSurface(std::string_view textureName) const { return content::farSurface(textureName); }

void defineSprites() {
  for (std::string_view name : textureNames())
    eng::Sprites::defineLazily(std::string(name), [name] { return spriteInfo(name); });
}

}  // namespace content
