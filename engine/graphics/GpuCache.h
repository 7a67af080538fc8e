// GpuCache: the renderer's copies of the asset source's meshes and textures, uploaded
// once by name on first use and kept until the cache goes. Mesh textures repeat and have
// mipmaps; UI sprites are clamped. A font's glyph page is uploaded again whenever its
// version changes.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace eng {

class GlyphAtlas;

class GpuCache {
 public:
  explicit GpuCache(Renderer& renderer) : renderer_(renderer) {}
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  MeshId mesh(const std::string& name);
  TextureId meshTexture(const std::string& name);
  TextureId sprite(const std::string& name);
  TextureId glyphs(const GlyphAtlas& atlas);

 private:
  struct AtlasCopy {
    TextureId texture = 0;
    std::uint64_t version = 0;
  };
  Renderer& renderer_;
  std::unordered_map<std::string, MeshId> meshes_;
  std::unordered_map<std::string, TextureId> meshTextures_;
  std::unordered_map<std::string, TextureId> sprites_;
  std::unordered_map<const GlyphAtlas*, AtlasCopy> atlases_;
};

}  // namespace eng
