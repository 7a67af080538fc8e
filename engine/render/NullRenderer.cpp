// NullRenderer: handle bookkeeping and call counting without a GPU.
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

namespace eng {

// Keeps maps from handles to the little a caller can check: a mesh's triangle count, a texture's
// parameters, a render target's texture. The create calls fill these maps, the update and destroy
// calls look handles up and log unknown ones, and the draw calls add to counters in frame_, which
// beginFrame clears. Meshes, textures and targets take their handles from one counter that starts
// at 1, which leaves 0 free to mean none. stats() joins the frame's counters with the current map
// sizes.
MeshId NullRenderer::createMesh(const MeshData& mesh) {
  const MeshId id = nextId_++;
  meshTriangles_[id] = static_cast<int>(mesh.indices.size() / 3);
  ++allocations_;
  return id;
}

void NullRenderer::updateMesh(MeshId id, const MeshData& mesh) {
  auto it = meshTriangles_.find(id);
  if (it == meshTriangles_.end()) {
    log::error("NullRenderer: updateMesh of unknown mesh " + std::to_string(id));
    return;
  }
  // The new count replaces the old under the same handle. allocations_ stays as it is, so an
  // update does not show up as a new device object.
  it->second = static_cast<int>(mesh.indices.size() / 3);
}

void NullRenderer::destroyMesh(MeshId id) {
  // erase returns how many entries it removed, so 0 means an unknown handle. Destroying handle 0
  // is a silent no-op.
  if (meshTriangles_.erase(id) == 0 && id != 0)
    log::warn("NullRenderer: destroyMesh of unknown mesh " + std::to_string(id));
}

TextureId NullRenderer::createTexture(const Image&, const TextureParams& params) {
  const TextureId id = nextId_++;
  textures_[id] = params;
  ++allocations_;
  return id;
}

void NullRenderer::updateTexture(TextureId id, const Image&) {
  if (!textures_.count(id))
    log::error("NullRenderer: updateTexture of unknown texture " + std::to_string(id));
}

// The texture is recorded with default TextureParams, which is what textureParams() then reports
// for it.
TextureId NullRenderer::createCoverageTexture(const CoverageImage&) { return createTexture({}, {}); }

void NullRenderer::updateCoverageTexture(TextureId id, const CoverageImage&) { updateTexture(id, {}); }

void NullRenderer::destroyTexture(TextureId id) {
  if (textures_.erase(id) == 0 && id != 0)
    log::warn("NullRenderer: destroyTexture of unknown texture " + std::to_string(id));
}

RenderTargetId NullRenderer::createRenderTarget(int width, int height, bool, int) {
  if (width <= 0 || height <= 0) {
    log::error("NullRenderer: render target of size " + std::to_string(width) + "x" +
               std::to_string(height));
    // Rejected before a handle is taken, so a failed call changes no map or counter.
    return 0;
  }
  // A target uses two handles and counts as two allocations: with nextId_ at 5, the target is 5,
  // its texture 6, and the next object gets 7.
  const RenderTargetId id = nextId_++;
  const TextureId tex = nextId_++;
  targets_[id] = tex;
  textures_[tex] = {};
  allocations_ += 2;
  return id;
}

void NullRenderer::blitToScreen(RenderTargetId source, const PixelRect& dest) {
  if (!targets_.count(source)) log::error("NullRenderer: blit from unknown target " + std::to_string(source));
  // Recorded even when the source is unknown, so lastBlitSource() reports what was asked for.
  lastBlitSource_ = source;
  lastBlitRect_ = dest;
}

TextureId NullRenderer::renderTargetTexture(RenderTargetId id) const {
  auto it = targets_.find(id);
  return it == targets_.end() ? 0 : it->second;
}

void NullRenderer::destroyRenderTarget(RenderTargetId id) {
  auto it = targets_.find(id);
  if (it == targets_.end()) {
    if (id != 0)
      log::warn("NullRenderer: destroyRenderTarget of unknown target " + std::to_string(id));
    return;
  }
  // The texture's entry goes with its target. It must be erased first, because erasing the target
  // invalidates the iterator that holds the texture's handle.
  textures_.erase(it->second);
  targets_.erase(it);
}

void NullRenderer::beginFrame(int, int) { frame_ = {}; }

void NullRenderer::renderView(const CameraView& camera, std::span<const DrawItem> items,
                              const Lighting&, bool invertCulling) {
  ++frame_.views;
  lastViewTarget_ = camera.target;
  lastViewViewport_ = camera.viewport;
  // Layers restart with each view, while the counters in frame_ add up over the views of a frame.
  lastDrawnLayers_ = 0;
  lastInverted_ = invertCulling;
  if (camera.target != 0 && !targets_.count(camera.target))
    log::error("NullRenderer: renderView into unknown target " + std::to_string(camera.target));
  for (const auto& item : items) {
    const auto bit = layerBit(item.layer);
    // An item without a material counts as culled too. One whose mesh is unknown, below, counts as
    // neither culled nor drawn.
    if (!(camera.cullingMask & bit) || !item.material) {
      ++frame_.itemsCulled;
      continue;
    }
    auto it = meshTriangles_.find(item.mesh);
    if (it == meshTriangles_.end()) continue;
    // An unknown texture is only logged; the item still counts as drawn.
    if (item.material->mainTexture != 0 && !textures_.count(item.material->mainTexture))
      log::error("NullRenderer: renderView of an item with unknown texture " + std::to_string(item.material->mainTexture));
    lastDrawnLayers_ |= bit;
    ++frame_.itemsDrawn;
    ++frame_.drawCalls;
    frame_.triangles += it->second;
  }
}

void NullRenderer::drawLines(const CameraView&, std::span<const Polyline> lines, const Material&) {
  // The whole span counts as one draw call however many lines it holds, and adds no triangles.
  if (!lines.empty()) ++frame_.drawCalls;
}

void NullRenderer::drawParticles(const CameraView&, const ParticleSystem& particles,
                                 const Material&) {
  if (particles.particles().empty()) return;
  ++frame_.drawCalls;
  // Two triangles per billboard, so 10 particles add 20.
  frame_.triangles += static_cast<int>(particles.particles().size()) * 2;
}

void NullRenderer::drawUI(const UIFrame&, std::span<const UIVertex>,
                          std::span<const UIBatch> batches) {
  for (const auto& b : batches) {
    if (b.quadCount == 0) continue;
    ++frame_.drawCalls;
    frame_.triangles += static_cast<int>(b.quadCount) * 2;
  }
}

RenderStats NullRenderer::stats() const {
  // A copy, so filling in the totals leaves frame_ untouched. liveTextures includes the textures
  // of render targets, and allocations_ carries on across frames.
  RenderStats s = frame_;
  s.liveMeshes = static_cast<int>(meshTriangles_.size());
  s.liveTextures = static_cast<int>(textures_.size());
  s.liveRenderTargets = static_cast<int>(targets_.size());
  s.deviceAllocations = allocations_;
  return s;
}

}  // namespace eng
