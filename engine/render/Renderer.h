// Renderer: the one door from the game to the GPU. Resources live behind handles; a frame is
// beginFrame, any number of camera views (each optionally followed by lines and particles in
// the same camera), the UI, then the window swaps.
//
// A frame of the alley, in order:
//   window.clearBars(); renderer.beginFrame(drawable.x, drawable.y);
//   reflection.render(camera, lanePos, laneUp, items, lighting, laneMaterials);  // into its target
//   renderer.renderView(camera, items, lighting);       // the lane now reads "_ReflectionTex"
//   renderer.drawLines(camera, shadows, shadowMaterial); renderer.drawParticles(...);
//   renderer.drawUI(frame, ui.vertices(), ui.batches()); window.swap();
// Switching between the screen and a render target is costly on a tiled software
// rasteriser, so draw everything of one target before the next.
//
// GlRenderer (gl/GlRenderer.h) draws with OpenGL 3.3 core; NullRenderer keeps handles and
// counts calls so the headless game and tests run with no GPU. Bad handles are logged and
// ignored: nothing throws.
#pragma once
#include <span>

#include "engine/render/Image.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderTypes.h"

namespace eng {

class ParticleSystem;

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual MeshId createMesh(const MeshData& mesh) = 0;
  virtual void updateMesh(MeshId id, const MeshData& mesh) = 0;
  virtual void destroyMesh(MeshId id) = 0;

  virtual TextureId createTexture(const Image& image, const TextureParams& params = {}) = 0;
  // Same size keeps the storage; a new size re-creates it.
  virtual void updateTexture(TextureId id, const Image& image) = 0;
  virtual void destroyTexture(TextureId id) = 0;
  // A coverage texture samples as white with the coverage as alpha (linear, clamped), so
  // text is tinted by its vertex colour like any sprite. Update it as updateTexture.
  virtual TextureId createCoverageTexture(const CoverageImage& image) = 0;
  virtual void updateCoverageTexture(TextureId id, const CoverageImage& image) = 0;

  // A colour texture (RGBA8, linear, clamped) with a depth buffer, 16-bit when depth16, else 24.
  // With samples > 1 it is drawn multisampled (as many samples as the driver offers, up to
  // that) and resolved into its texture before the texture is read.
  virtual RenderTargetId createRenderTarget(int width, int height, bool depth16, int samples = 1) = 0;
  virtual TextureId renderTargetTexture(RenderTargetId id) const = 0;
  virtual void destroyRenderTarget(RenderTargetId id) = 0;
  // Copies a target's colour into a rectangle of the screen, filtered.
  virtual void blitToScreen(RenderTargetId source, const PixelRect& dest) = 0;
  // A rasteriser on the CPU, whose frame time follows the pixels it shades.
  virtual bool softwareRasteriser() const { return false; }
  // Samples a pixel for the game's own views (the scene and the ball chooser): smoothed edges
  // where they come cheap enough, 1 where they do not.
  virtual int viewSamples() const { return 1; }
  // Whether the screen has a depth buffer of its own; without one, views are drawn into a
  // target with one and copied to the screen.
  virtual bool screenHasDepth() const { return true; }

  // Starts a frame for a drawable of this size and resets the per-frame stats.
  virtual void beginFrame(int drawableWidth, int drawableHeight) = 0;

  // Clears as the camera asks, then draws the items its culling mask admits: opaque ones
  // front to back, then transparent ones back to front. invertCulling flips the winding
  // that counts as front (mirrored cameras).
  virtual void renderView(const CameraView& camera, std::span<const DrawItem> items,
                          const Lighting& lighting, bool invertCulling = false) = 0;

  // Lines and particles are drawn over what the camera's view already holds, unlit (the
  // material gives texture, colour, blend and depth settings), one draw call per call.
  // Line renderers: polylines as camera-facing quads.
  virtual void drawLines(const CameraView& camera, std::span<const Polyline> lines,
                         const Material& material) = 0;
  // A particle system as camera-facing billboards.
  virtual void drawParticles(const CameraView& camera, const ParticleSystem& particles,
                             const Material& material) = 0;

  // Screen-space quads; one draw call per batch. Vertices are 4 per quad.
  virtual void drawUI(const UIFrame& frame, std::span<const UIVertex> vertices,
                      std::span<const UIBatch> batches) = 0;

  // The back buffer as it stands (call before the swap), row 0 at the top, into `out`, whose
  // storage is kept when the size has not changed: a frame read back every time allocates nothing.
  virtual void readPixelsInto(Image& out) = 0;
  Image readPixels() {
    Image img;
    readPixelsInto(img);
    return img;
  }
  // The back buffer, bottom row first, four bytes a pixel in the channel order the GL reads
  // fastest (red or blue first), into `out`: one copy of the frame, as a window's present
  // makes, and nothing else. Waits for the frame to be drawn (benchmarks).
  virtual void copyFrameOut(std::vector<std::uint8_t>& out) = 0;

  virtual RenderStats stats() const = 0;
};

}  // namespace eng
