// CatalogueAssets: the content catalogue as the engine's asset source, and the UI's table of
// every content sprite's size and 9-slice border. The app installs both at start-up.
#pragma once
#include "engine/graphics/AssetSource.h"

namespace content {

class CatalogueAssets : public eng::AssetSource {
 public:
  const eng::MeshData& mesh(std::string_view name) const override;
  eng::Image takeTexture(std::string_view name) const override;
  std::string_view meshTexture(std::string_view meshName) const override;
  std::string_view coarseMesh(std::string_view meshName) const override;
  bool farSurface(std::string_view textureName) const override;
};

// Tells the UI the pixel size (and 9-slice border) of every sprite: each content texture.
void defineSprites();

}  // namespace content
