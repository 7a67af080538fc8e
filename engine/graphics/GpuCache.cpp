// GpuCache: uploads by name, the glyph pages' versions and the idle textures let go.
#include "engine/graphics/GpuCache.h"

#include "engine/graphics/AssetSource.h"
#include "engine/graphics/Graphics.h"
#include "engine/text/GlyphAtlas.h"

namespace eng {

// Uploads meshes and textures on first request and hands out the same handle until the upload is
// let go. Mesh textures and sprites carry the frame they were last drawn in, which use() stamps
// and endFrame() compares with the idle time; byId_ finds the same records by handle for drawn().
// Meshes and glyph pages carry no such stamp and stay until the cache is destroyed. The renderer
// must outlive the cache, as the destructor gives every remaining handle back to it.
GpuCache::~GpuCache() {
  for (auto& [n, id] : meshes_) renderer_.destroyMesh(id);
  for (auto& [n, u] : meshTextures_) renderer_.destroyTexture(u.id);
  for (auto& [n, u] : sprites_) renderer_.destroyTexture(u.id);
  for (auto& [a, copy] : atlases_) renderer_.destroyTexture(copy.texture);
}

MeshId GpuCache::mesh(const std::string& name) {
  if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
  return meshes_[name] = renderer_.createMesh(AssetSource::installed().mesh(name));
}

TextureId GpuCache::use(Upload& upload) {
  upload.lastDrawn = frame_;
  return upload.id;
}

TextureId GpuCache::meshTexture(const std::string& name) {
  if (auto it = meshTextures_.find(name); it != meshTextures_.end()) return use(it->second);
  const AssetSource& source = AssetSource::installed();
  Upload& u = meshTextures_[name];
  u.withoutFinestLevel = smallScene_ && source.farSurface(name);
  u.id = renderer_.createTexture(source.takeTexture(name),
                                 {TextureFilter::Linear, TextureWrap::Repeat, true, u.withoutFinestLevel});
  // The pointer stays good while other names are added, since an unordered_map never moves its
  // elements. It must go when this entry is erased, which letGo() sees to.
  byId_[u.id] = &u;
  return use(u);
}

TextureId GpuCache::sprite(const std::string& name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return use(it->second);
  Upload& u = sprites_[name];
  u.id = renderer_.createTexture(AssetSource::installed().takeTexture(name), {});
  byId_[u.id] = &u;
  return use(u);
}

void GpuCache::drawn(TextureId id) {
  if (auto it = byId_.find(id); it != byId_.end()) use(*it->second);
}

TextureId GpuCache::glyphs(const GlyphAtlas& atlas) {
  AtlasCopy& copy = atlases_[&atlas];
  // 0 marks an entry that operator[] has just made, so the page is created once and afterwards
  // only updated, under the same handle.
  if (copy.texture == 0) {
    copy.texture = renderer_.createCoverageTexture(atlas.image());
    copy.version = atlas.version();
  } else if (copy.version != atlas.version()) {
    renderer_.updateCoverageTexture(copy.texture, atlas.image());
    copy.version = atlas.version();
  }
  return copy.texture;
}

template <class Keep>
bool GpuCache::letGo(std::unordered_map<std::string, Upload>& uploads, Keep keep) {
  bool went = false;
  for (auto it = uploads.begin(); it != uploads.end();) {
    if (keep(it->second)) {
      ++it;
      continue;
    }
    renderer_.destroyTexture(it->second.id);
    // Erased while the entry still exists, because the id is read from it and byId_ would
    // otherwise point at a dead record.
    byId_.erase(it->second.id);
    it = uploads.erase(it);
    went = true;
  }
  return went;
}

bool GpuCache::setSmallScene(bool small) {
  const bool grew = smallScene_ && !small;
  smallScene_ = small;
  // Only the change from small to large lets textures go. Shrinking keeps the whole ones, which
  // serve a small scene too.
  return grew && letGo(meshTextures_, [](const Upload& u) { return !u.withoutFinestLevel; });
}

bool GpuCache::endFrame() {
  // Looked over a few times within the idle time, not every frame.
  if (++frame_ % (kIdleFrames / 4) != 0) return false;
  // The check runs every 75 frames, so a texture can outstay the idle time: one last drawn in
  // frame 310 is still kept at 600 (610 > 600) and goes at 675.
  const auto recent = [this](const Upload& u) { return u.lastDrawn + kIdleFrames > frame_; };
  const bool meshTexturesWent = letGo(meshTextures_, recent);
  // The mesh textures were handled in a statement of their own, and letGo() stands left of the ||,
  // so neither map is skipped when the other lost a texture.
  return letGo(sprites_, recent) || meshTexturesWent;
}

}  // namespace eng
