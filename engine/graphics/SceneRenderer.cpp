// SceneRenderer: gathering the frame's items, the cameras' passes and the UI pass.
#include "engine/graphics/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/graphics/AssetSource.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace eng {
namespace {

// Draws a frame in fixed steps: the enabled meshes, lines and particle emitters get their GPU
// handles, the enabled cameras draw in depth order, and the UI goes on top. Handles are stored on
// the components with the epoch they were resolved in, so moving epoch_ on makes the next
// collect() ask the cache for them again. A camera can also be drawn on request, in the middle of
// a frame or outside one; collected_ tells whether the gathered list can be reused. While
// frameTarget_ is set, views meant for the screen are redirected into that target.
SceneRenderer*& installed() {
  static SceneRenderer* r = nullptr;
  return r;
}

// The counter is shared by all renderers and starts at 1, so two renderers never hold the same
// epoch and a component's 0 always means unresolved.
std::uint64_t nextEpoch() {
  static std::uint64_t next = 0;
  return ++next;
}

bool inMask(std::uint32_t mask, const Component& c) { return (mask & layerBit(c.gameObject()->layer)) != 0; }

}  // namespace

SceneRenderer::SceneRenderer(Renderer& renderer) : renderer_(renderer), cache_(renderer), ui_(cache_), epoch_(nextEpoch()) {
  lineMaterial_.shader = ShaderKind::UnlitTransparent;
  lineMaterial_.blend = BlendMode::Alpha;
  lineMaterial_.depthWrite = false;
  lineMaterial_.cull = CullMode::None;
}

SceneRenderer::~SceneRenderer() {
  if (sceneTarget_) renderer_.destroyRenderTarget(sceneTarget_);
  // Another renderer may have been installed since, and it must stay.
  if (installed() == this) installed() = nullptr;
}

glm::ivec2 SceneRenderer::sceneSize(const PixelRect& viewport) const {
  const double pixels = double(viewport.w) * viewport.h;
  if (!renderer_.softwareRasteriser() || pixels <= kSoftwareScenePixels) return {viewport.w, viewport.h};
  // Both sides shrink by the square root of the excess, which keeps the proportions: a viewport
  // with four times the allowed pixels gets a scale of 0.5 on each side. The floor of 1 below
  // keeps a very thin viewport from rounding to nothing.
  const double scale = std::sqrt(kSoftwareScenePixels / pixels);
  return {std::max(1, int(std::lround(viewport.w * scale))), std::max(1, int(std::lround(viewport.h * scale)))};
}

RenderTargetId SceneRenderer::sceneTargetFor(const PixelRect& viewport, glm::ivec2 size) {
  const int samples = renderer_.viewSamples();
  // Returning 0 means drawing straight to the screen, which needs full size, no multisampling and
  // a screen with its own depth buffer.
  if (size == glm::ivec2(viewport.w, viewport.h) && samples <= 1 && renderer_.screenHasDepth()) return 0;
  if (sceneTarget_ && size != sceneTargetSize_) {
    renderer_.destroyRenderTarget(sceneTarget_);
    sceneTarget_ = 0;
  }
  if (!sceneTarget_) {
    sceneTarget_ = renderer_.createRenderTarget(size.x, size.y, false, samples);
    sceneTargetSize_ = size;
  }
  return sceneTarget_;
}

SceneRenderer* SceneRenderer::current() { return installed(); }
void SceneRenderer::install(SceneRenderer* r) { installed() = r; }

void SceneRenderer::collect() {
  items_.clear();
  itemOwners_.clear();
  for (MeshRenderer* r : Registry<MeshRenderer>::all()) {
    // Skips both lists together, so that itemOwners_[i] stays the owner of items_[i].
    if (r->meshName.empty()) continue;
    if (r->resolvedEpoch != epoch_) {
      r->meshId = cache_.mesh(r->meshName);
      const std::string_view coarse = AssetSource::installed().coarseMesh(r->meshName);
      r->coarseMeshId = coarse.empty() ? 0 : cache_.mesh(std::string(coarse));
      const std::string tex = r->textureName.empty() ? std::string(AssetSource::installed().meshTexture(r->meshName)) : r->textureName;
      r->material.mainTexture = cache_.meshTexture(tex);
      r->resolvedEpoch = epoch_;
    } else {
      // Without this, a texture whose handle is reused would count as idle and be let go after
      // GpuCache::kIdleFrames frames while still on show.
      cache_.drawn(r->material.mainTexture);
    }
    items_.push_back({r->meshId, &r->material, r->transform().localToWorld(), r->gameObject()->layer, r->coarseMeshId});
    itemOwners_.push_back(r);
  }
  for (LineRenderer* l : Registry<LineRenderer>::all())
    if (l->resolvedEpoch != epoch_) {
      l->textureId = l->textureName.empty() ? 0 : cache_.meshTexture(l->textureName);
      l->resolvedEpoch = epoch_;
    } else {
      cache_.drawn(l->textureId);
    }
  for (ParticleEmitter* p : Registry<ParticleEmitter>::all()) {
    if (p->inUi()) continue;
    if (p->resolvedEpoch != epoch_) {
      p->material.mainTexture = cache_.sprite(p->textureName);
      p->resolvedEpoch = epoch_;
    } else {
      cache_.drawn(p->material.mainTexture);
    }
  }
  collected_ = true;
}

void SceneRenderer::drawLines(const CameraView& view, std::uint32_t mask) {
  // One draw for each texture the lines use, in the order they first appear.
  const auto& all = Registry<LineRenderer>::all();
  // A line needs two points to have a segment.
  const auto shown = [&](const LineRenderer* l) { return inMask(mask, *l) && l->positionCount() >= 2; };
  for (std::size_t first = 0; first < all.size(); ++first) {
    const LineRenderer* lead = all[first];
    if (!shown(lead)) continue;
    bool drawn = false;
    for (std::size_t k = 0; k < first && !drawn; ++k) drawn = shown(all[k]) && all[k]->textureId == lead->textureId;
    if (drawn) continue;
    lines_.clear();
    for (std::size_t k = first; k < all.size(); ++k) {
      const LineRenderer* l = all[k];
      if (shown(l) && l->textureId == lead->textureId)
        lines_.push_back({l->positions(), l->width, l->color, l->alongFloor ? glm::vec3(0, 1, 0) : glm::vec3(0.0f)});
    }
    lineMaterial_.mainTexture = lead->textureId;
    renderer_.drawLines(view, lines_, lineMaterial_);
  }
}

void SceneRenderer::renderFrame(glm::ivec2 drawable, const PixelRect& viewport) {
  renderer_.beginFrame(drawable.x, drawable.y);
  const glm::ivec2 scene = sceneSize(viewport);
  // Must come before collect(): if textures were let go, the new epoch makes it replace the stale
  // handles before anything is drawn with them.
  if (cache_.setSmallScene(double(scene.x) * scene.y <= kSoftwareScenePixels)) epoch_ = nextEpoch();
  collect();
  // By depth, equal depths in the order they were enabled; an insertion sort, as a stable
  // sort's buffer would be an allocation every frame.
  cameras_.clear();
  for (Camera* c : Registry<Camera>::all()) {
    auto at = cameras_.end();
    while (at != cameras_.begin() && (*(at - 1))->depth > c->depth) --at;
    cameras_.insert(at, c);
  }
  frameTarget_ = sceneTargetFor(viewport, scene);
  frameViewport_ = viewport;
  for (Camera* c : cameras_) drawCamera(*c);
  // The scene is copied to the screen before the UI is drawn, so the UI keeps the full resolution
  // even when the scene is smaller.
  if (frameTarget_) renderer_.blitToScreen(frameTarget_, viewport);
  // Cleared so that a camera rendered on request after this is not sent into the frame's target.
  frameTarget_ = 0;

  uiBuilder_.build(uiList_);
  ui_.convert(uiList_);
  renderer_.drawUI({viewport, 0}, ui_.vertices(), ui_.batches());
  collected_ = false;
  // Letting textures go waits until all drawing is done; the new epoch then makes the next
  // collect() resolve the handles again.
  if (cache_.endFrame()) epoch_ = nextEpoch();
}

void SceneRenderer::renderCamera(Camera& camera) {
  // A render on request outside a frame gathers the scene itself.
  const bool own = !collected_;
  // A request made during a frame reuses the frame's list and leaves collected_ set for the
  // cameras still to come.
  if (own) collect();
  drawCamera(camera);
  if (own) collected_ = false;
}

void SceneRenderer::drawCamera(Camera& camera) {
  const std::uint32_t mask = camera.cullingMask;
  // By index: a listener's own render on request may gather the items again.
  for (std::size_t i = 0; i < itemOwners_.size(); ++i)
    if (inMask(mask, *itemOwners_[i])) itemOwners_[i]->notifyWillRender(camera);

  // Read after the listeners have run, so changes they make to the camera show in this view.
  CameraView view = camera.view();
  if (frameTarget_ && view.target == 0) {
    // The screen's view goes to the smaller scene target, at the same place in proportion.
    const PixelRect r = view.viewport.empty() ? frameViewport_ : view.viewport;
    // With a viewport 1600 wide at x = 100 and a target 800 wide, sx is 0.5: a view at x = 500,
    // 400 wide, lands at (500 - 100) * 0.5 = 200, 200 wide.
    const double sx = double(sceneTargetSize_.x) / frameViewport_.w, sy = double(sceneTargetSize_.y) / frameViewport_.h;
    view.target = frameTarget_;
    view.viewport = {int(std::lround((r.x - frameViewport_.x) * sx)), int(std::lround((r.y - frameViewport_.y) * sy)),
                     int(std::lround(r.w * sx)), int(std::lround(r.h * sy))};
  }
  view.mirror = invertCulling;
  if (invertCulling) {
    view.mirrorPlane = mirrorPlane;
    view.mirrorFadeHeight = mirrorFadeHeight;
  }
  // The scene is left-handed (a camera looks along its +z with +x to its right), so its
  // meshes, wound counter-clockwise in their own numbers, reach the screen clockwise: the
  // renderer's winding is inverted for an ordinary camera and restored for a mirrored one.
  renderer_.renderView(view, items_, Light::sceneLighting(std::min(pixelLightCount, camera.pixelLightCount)),
                       !invertCulling);

  // Lines follow the meshes because they blend over them and write no depth; particles come last.
  drawLines(view, mask);

  for (ParticleEmitter* p : Registry<ParticleEmitter>::all())
    if (inMask(mask, *p) && !p->inUi() && !p->system.particles().empty())
      renderer_.drawParticles(view, p->system, p->material);
}

}  // namespace eng
