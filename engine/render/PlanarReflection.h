// PlanarReflection: the glossy lane's mirror. Each render mirrors the source camera in the
// surface's plane, clips everything below the plane with an oblique near plane, draws the
// scene into a square render target with inverted winding, and hands the target's texture to
// the surface's reflective materials.
//
// The target is made on the first render and re-made only when the texture size changes;
// a steady frame allocates nothing. A reflection never renders from inside another one.
#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>

#include "engine/render/Renderer.h"

namespace eng {

// Layer 4 (bit 0x10) never appears in a reflection, whatever the reflect layers say.
inline constexpr std::uint32_t kNeverReflectedLayers = 0x10u;

struct ReflectionSettings {
  bool disablePixelLights = true;
  int textureSize = 256;
  float clipPlaneOffset = 0.07f;
  std::uint32_t reflectLayers = 0xFFFFFFFFu;
  // Height above the plane at which what is mirrored has faded out; 0 mirrors all alike.
  float fadeHeight = 0.0f;
};

class PlanarReflection {
 public:
  explicit PlanarReflection(Renderer& renderer);
  ~PlanarReflection();
  PlanarReflection(const PlanarReflection&) = delete;
  PlanarReflection& operator=(const PlanarReflection&) = delete;

  ReflectionSettings settings;

  // Renders what `source` would see mirrored in the plane through surfacePosition facing
  // surfaceUp, then sets the texture on every material of the surface that reads
  // "_ReflectionTex". Returns that texture, or 0 when nothing was rendered.
  TextureId render(const CameraView& source, glm::vec3 surfacePosition, glm::vec3 surfaceUp,
                   std::span<const DrawItem> scene, const Lighting& lighting,
                   std::span<Material* const> surfaceMaterials = {});

  // The two halves of render() for callers that draw the mirrored view themselves (a scene
  // camera): makes the target if it is missing or the size changed (false when it cannot be
  // made), and the mirrored, obliquely clipped view of `source` into that target.
  bool ensureTarget();
  CameraView mirroredView(const CameraView& source, glm::vec3 surfacePosition, glm::vec3 surfaceUp) const;

  // Destroys the render target (the surface's reflection was switched off).
  void release();

  TextureId texture() const;
  RenderTargetId target() const { return target_; }
  // The size the current target was made with, 0 before the first render.
  int targetSize() const { return targetSize_; }
  // The mirrored camera of the last render.
  const CameraView& reflectionCamera() const { return camera_; }
  static bool insideRendering() { return insideRendering_; }

 private:
  Renderer& renderer_;
  RenderTargetId target_ = 0;
  int targetSize_ = 0;
  CameraView camera_;
  static bool insideRendering_;
};

}  // namespace eng
