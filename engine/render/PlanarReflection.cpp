// PlanarReflection: the mirrored camera, its oblique clip and its render target.
#include "engine/render/PlanarReflection.h"

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/CameraMath.h"

namespace eng {

// Draws a surface's mirror image by reflecting the source camera, rendering the scene into an
// owned target and giving the resulting texture to the surface's materials. The target must exist
// before the mirrored view is built, because that view copies its handle and size. This flag is
// shared by all instances, so one reflection's pass also blocks another's.
bool PlanarReflection::insideRendering_ = false;

PlanarReflection::PlanarReflection(Renderer& renderer) : renderer_(renderer) {}

PlanarReflection::~PlanarReflection() { release(); }

void PlanarReflection::release() {
  // Zeroing the handle and size afterwards makes a repeated release harmless and forces the next
  // ensureTarget to create afresh.
  if (target_ != 0) renderer_.destroyRenderTarget(target_);
  target_ = 0;
  targetSize_ = 0;
}

TextureId PlanarReflection::texture() const {
  return target_ != 0 ? renderer_.renderTargetTexture(target_) : 0;
}

bool PlanarReflection::ensureTarget() {
  if (target_ != 0 && targetSize_ == settings.textureSize) return true;
  release();
  if (settings.textureSize <= 0) {
    log::error("PlanarReflection: texture size " + std::to_string(settings.textureSize));
    return false;
  }
  target_ = renderer_.createRenderTarget(settings.textureSize, settings.textureSize, true);
  if (target_ == 0) return false;
  targetSize_ = settings.textureSize;
  return true;
}

CameraView PlanarReflection::mirroredView(const CameraView& source, glm::vec3 surfacePosition,
                                          glm::vec3 surfaceUp) const {
  const glm::vec3 n = glm::normalize(surfaceUp);
  const glm::vec3& p = surfacePosition;
  const float offset = settings.clipPlaneOffset;
  // With n = (0, 1, 0), p.y = 2 and offset 0.07, w is -2.07: the mirror plane sits at height 2.07,
  // just above the surface.
  const glm::vec4 plane(n, -glm::dot(n, p) - offset);
  const glm::mat4 mirror = cam::reflectionMatrix(plane);

  CameraView out = source;
  out.position = glm::vec3(mirror * glm::vec4(source.position, 1.0f));
  // World points are reflected first, then seen by the source camera; the clip plane below must
  // therefore use this combined view.
  out.view = source.view * mirror;
  const glm::vec4 clip = cam::cameraSpacePlane(out.view, p, n, 1.0f, offset);
  out.projection = cam::obliqueProjection(source.projection, clip);
  out.cullingMask = settings.reflectLayers & ~kNeverReflectedLayers;
  out.target = target_;
  out.mirror = true;
  // Fading measures from the true surface, so the clip offset is left out.
  out.mirrorPlane = glm::vec4(n, -glm::dot(n, p));
  out.mirrorFadeHeight = settings.fadeHeight;
  out.viewport = {0, 0, targetSize_, targetSize_};
  return out;
}

TextureId PlanarReflection::render(const CameraView& source, glm::vec3 surfacePosition,
                                   glm::vec3 surfaceUp, std::span<const DrawItem> scene,
                                   const Lighting& lighting,
                                   std::span<Material* const> surfaceMaterials) {
  if (insideRendering_) return 0;
  insideRendering_ = true;
  // Declared after the nesting check, so a refused inner call cannot clear the outer call's flag,
  // while every later return does.
  struct Guard {
    ~Guard() { insideRendering_ = false; }
  } guard;

  if (!ensureTarget()) return 0;
  // Pixel lights are a setting of this one pass: the caller's lighting is left as it was.
  Lighting passLighting = lighting;
  if (settings.disablePixelLights) passLighting.pixelLightCount = 0;
  camera_ = mirroredView(source, surfacePosition, surfaceUp);

  // The mirror flips handedness, so front faces wind the other way in this view.
  renderer_.renderView(camera_, scene, passLighting, true);

  const TextureId tex = texture();
  // Assigned on each render because a re-made target may carry a different texture handle; null
  // entries are skipped.
  for (Material* m : surfaceMaterials)
    if (m && m->hasReflectionTexture()) m->reflectionTexture = tex;
  return tex;
}

}  // namespace eng
