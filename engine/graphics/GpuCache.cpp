// GpuCache: uploads by name and the glyph pages' versions.
#include "engine/graphics/GpuCache.h"

#include "engine/graphics/AssetSource.h"
#include "engine/graphics/Graphics.h"
#include "engine/text/GlyphAtlas.h"

namespace eng {

GpuCache::~GpuCache() {
  for (auto& [n, id] : meshes_) renderer_.destroyMesh(id);
  for (auto& [n, id] : meshTextures_) renderer_.destroyTexture(id);
  for (auto& [n, id] : sprites_) renderer_.destroyTexture(id);
  for (auto& [a, copy] : atlases_) renderer_.destroyTexture(copy.texture);
}

MeshId GpuCache::mesh(const std::string& name) {
  if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
  return meshes_[name] = renderer_.createMesh(AssetSource::installed().mesh(name));
}

TextureId GpuCache::meshTexture(const std::string& name) {
  if (auto it = meshTextures_.find(name); it != meshTextures_.end()) return it->second;
  return meshTextures_[name] = renderer_.createTexture(AssetSource::installed().takeTexture(name),
                                                      {TextureFilter::Linear, TextureWrap::Repeat, true});
}

TextureId GpuCache::sprite(const std::string& name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  return sprites_[name] = renderer_.createTexture(AssetSource::installed().takeTexture(name), {});
}

TextureId GpuCache::glyphs(const GlyphAtlas& atlas) {
  AtlasCopy& copy = atlases_[&atlas];
  if (copy.texture == 0) {
    copy.texture = renderer_.createCoverageTexture(atlas.image());
    copy.version = atlas.version();
  } else if (copy.version != atlas.version()) {
    renderer_.updateCoverageTexture(copy.texture, atlas.image());
    copy.version = atlas.version();
  }
  return copy.texture;
}

}  // namespace eng
