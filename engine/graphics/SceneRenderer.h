// SceneRenderer: draws the loaded scenes through a Renderer. Each frame every enabled Camera,
// in ascending depth, draws the active MeshRenderers its culling mask admits, then the line
// renderers and particle systems in its view (those on UI rectangles are drawn by the UI's
// own UIParticles graphics instead); the UI's draw list goes over all of them in the game's
// letterboxed viewport. Before a camera draws an object, that object's
// WillRenderObject components run (the lane renders its mirror then). A disabled camera draws
// only on request (Camera::Render), into its own target.
//
// The installed instance is reachable through current(); only one is installed at a time.
// Draw lists, batches and handles are kept between frames: a steady frame allocates nothing.
//
// On a software rasteriser the cameras' views of the screen are drawn into an offscreen
// target of at most kSoftwareScenePixels and stretched over the game's viewport; the UI is
// drawn after that at the full size, so text stays sharp while a large window keeps its
// frame rate.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/graphics/GpuCache.h"
#include "engine/graphics/UiBatcher.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIDrawList.h"

namespace eng {

class Camera;
class MeshRenderer;

class SceneRenderer {
 public:
  explicit SceneRenderer(Renderer& renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  static SceneRenderer* current();
  // Makes this the one Camera::Render and the reflection use (null uninstalls).
  static void install(SceneRenderer* r);

  // One whole frame for a drawable of this size; `viewport` is where the UI goes.
  void renderFrame(glm::ivec2 drawable, const PixelRect& viewport);
  // The 540x960 portrait: what a software rasteriser shades at its full frame rate.
  static constexpr int kSoftwareScenePixels = 540 * 960;
  // The size the scene is drawn at for a viewport, on this renderer.
  glm::ivec2 sceneSize(const PixelRect& viewport) const;
  // Draws one camera's view now (its own target, or the screen).
  void renderCamera(Camera& camera);

  Renderer& renderer() { return renderer_; }
  GpuCache& cache() { return cache_; }
  // The pixel lights a pass gets (a reflection sets 0 for its own pass and puts it back).
  int pixelLightCount = 1;
  // Draw with the other winding as front (while a mirrored view renders).
  bool invertCulling = false;
  // While a mirrored view renders: the mirror's plane and the fade of what it shows.
  glm::vec4 mirrorPlane{0.0f};
  float mirrorFadeHeight = 0.0f;

 private:
  void collect();
  void drawCamera(Camera& camera);
  void drawLines(const CameraView& view, std::uint32_t mask);
  // Makes (or keeps) the offscreen scene target for this frame's scene `size`; 0 to draw on
  // the screen.
  RenderTargetId sceneTargetFor(const PixelRect& viewport, glm::ivec2 size);

  Renderer& renderer_;
  GpuCache cache_;
  UiBatcher ui_;
  UIDrawListBuilder uiBuilder_;
  UIDrawList uiList_;
  std::uint64_t epoch_;
  bool collected_ = false;  // the items of this frame are gathered
  std::vector<DrawItem> items_;
  std::vector<MeshRenderer*> itemOwners_;
  std::vector<Camera*> cameras_;
  std::vector<Polyline> lines_;
  Material lineMaterial_;
  RenderTargetId sceneTarget_ = 0;  // the offscreen scene of a software rasteriser
  glm::ivec2 sceneTargetSize_{0};
  RenderTargetId frameTarget_ = 0;  // where this frame's screen views go, 0 = the screen
  PixelRect frameViewport_;
};

}  // namespace eng
