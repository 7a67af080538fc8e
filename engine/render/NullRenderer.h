// NullRenderer: the renderer of the headless game and of tests — hands out handles, checks
// them, applies culling masks and counts what would have been drawn, and draws nothing.
#pragma once
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace eng {

class NullRenderer : public Renderer {
 public:
  MeshId createMesh(const MeshData& mesh) override;
  void updateMesh(MeshId id, const MeshData& mesh) override;
  void destroyMesh(MeshId id) override;
  TextureId createTexture(const Image& image, const TextureParams& params) override;
  void updateTexture(TextureId id, const Image& image) override;
  void destroyTexture(TextureId id) override;
  TextureId createCoverageTexture(const CoverageImage& image) override;
  void updateCoverageTexture(TextureId id, const CoverageImage& image) override;
  RenderTargetId createRenderTarget(int width, int height, bool depth16, int samples = 1) override;
  TextureId renderTargetTexture(RenderTargetId id) const override;
  void blitToScreen(RenderTargetId source, const PixelRect& dest) override;
  void destroyRenderTarget(RenderTargetId id) override;
  void beginFrame(int drawableWidth, int drawableHeight) override;
  void renderView(const CameraView& camera, std::span<const DrawItem> items,
                  const Lighting& lighting, bool invertCulling) override;
  void drawLines(const CameraView& camera, std::span<const Polyline> lines,
                 const Material& material) override;
  void drawParticles(const CameraView& camera, const ParticleSystem& particles,
                     const Material& material) override;
  void drawUI(const UIFrame& frame, std::span<const UIVertex> vertices,
              std::span<const UIBatch> batches) override;
  // An empty image: there are no pixels.
  void readPixelsInto(Image& out) override { out = {}; }
  void copyFrameOut(std::vector<std::uint8_t>& out) override { out.clear(); }
  RenderStats stats() const override;

  // The layers drawn by the last renderView, for tests of culling masks.
  std::uint32_t lastDrawnLayers() const { return lastDrawnLayers_; }
  bool lastViewInverted() const { return lastInverted_; }
  // What a live texture was made with, null for a texture that is not live.
  const TextureParams* textureParams(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : &it->second;
  }
  // Where the last renderView drew, and the last blit to the screen.
  RenderTargetId lastViewTarget() const { return lastViewTarget_; }
  const PixelRect& lastViewViewport() const { return lastViewViewport_; }
  RenderTargetId lastBlitSource() const { return lastBlitSource_; }
  const PixelRect& lastBlitRect() const { return lastBlitRect_; }
  // Lets a test stand in for a software rasteriser.
  bool software = false;
  bool softwareRasteriser() const override { return software; }
  // Lets a test stand in for a window made without a depth buffer.
  bool screenDepth = true;
  bool screenHasDepth() const override { return screenDepth; }

 private:
  std::uint32_t nextId_ = 1;
  std::unordered_map<MeshId, int> meshTriangles_;
  std::unordered_map<TextureId, TextureParams> textures_;
  std::unordered_map<RenderTargetId, TextureId> targets_;
  RenderStats frame_;
  std::uint64_t allocations_ = 0;
  std::uint32_t lastDrawnLayers_ = 0;
  bool lastInverted_ = false;
  RenderTargetId lastViewTarget_ = 0;
  PixelRect lastViewViewport_;
  RenderTargetId lastBlitSource_ = 0;
  PixelRect lastBlitRect_;
};

}  // namespace eng
