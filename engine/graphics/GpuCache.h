// GpuCache: the renderer's copies of the asset source's meshes and textures, uploaded by
// name on first use. Mesh textures repeat and have mipmaps; UI sprites are clamped. A font's
// glyph page is uploaded again whenever its version changes. While the scene is small, a far
// surface's texture is kept without its finest level, which such a scene never samples.
//
// A texture nobody has drawn for kIdleFrames frames is let go (the start-up's logo, a banner
// that has faded, the ball of an earlier game) and uploaded again if it is asked for later:
// a game is never left holding every picture it has shown.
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

  // About five seconds at 60 frames a second.
  static constexpr std::uint64_t kIdleFrames = 300;

  MeshId mesh(const std::string& name);
  // Both count as drawing the texture this frame.
  TextureId meshTexture(const std::string& name);
  TextureId sprite(const std::string& name);
  TextureId glyphs(const GlyphAtlas& atlas);
  // For a texture handed out earlier and drawn again this frame; any other handle is ignored.
  void drawn(TextureId id);

  // Whether the scene is drawn at most SceneRenderer::kSoftwareScenePixels large. Growing past
  // it lets go of the textures kept without their finest level, to be uploaded whole when next
  // asked for. Both are true when a texture went: the handles handed out before may be stale
  // and must be asked for again.
  bool setSmallScene(bool small);
  // Ends a frame and lets go of the idle textures.
  bool endFrame();

 private:
  struct Upload {
    TextureId id = 0;
    std::uint64_t lastDrawn = 0;
    bool withoutFinestLevel = false;
  };
  struct AtlasCopy {
    TextureId texture = 0;
    std::uint64_t version = 0;
  };
  TextureId use(Upload& upload);
  template <class Keep>
  bool letGo(std::unordered_map<std::string, Upload>& uploads, Keep keep);

  Renderer& renderer_;
  std::unordered_map<std::string, MeshId> meshes_;
  std::unordered_map<std::string, Upload> meshTextures_;
  std::unordered_map<std::string, Upload> sprites_;
  std::unordered_map<TextureId, Upload*> byId_;
  std::unordered_map<const GlyphAtlas*, AtlasCopy> atlases_;
  std::uint64_t frame_ = kIdleFrames;
  bool smallScene_ = true;
};

}  // namespace eng
