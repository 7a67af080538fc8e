// AssetSource: where the scene's renderers get the meshes and textures they draw by name.
// The app installs the game's content before anything is drawn; with none installed every
// mesh is empty and every texture a magenta pixel, so a missing install shows at a glance.
#pragma once
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/MeshData.h"

namespace eng {

class AssetSource {
 public:
  virtual ~AssetSource() = default;
  // Kept by the source for the rest of the run.
  virtual const MeshData& mesh(std::string_view name) const = 0;
  // The texture for a caller that keeps its own copy, such as the GPU.
  virtual Image takeTexture(std::string_view name) const = 0;
  // The texture a mesh is drawn with when its renderer names none.
  virtual std::string_view meshTexture(std::string_view meshName) const = 0;
  // A coarser mesh drawn in a mesh's place in reflections and where it is small on screen;
  // empty when there is none.
  virtual std::string_view coarseMesh(std::string_view) const { return {}; }
  // A surface that no view comes close enough to for a scene of SceneRenderer's
  // kSoftwareScenePixels to sample its texture's finest level.
  virtual bool farSurface(std::string_view) const { return false; }

  // The source stays the caller's and must outlive every draw; null uninstalls.
  static void install(const AssetSource* source);
  static const AssetSource& installed();
};

}  // namespace eng
