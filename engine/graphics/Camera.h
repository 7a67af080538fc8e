// Camera: a view of the scene from its object's pose (looking along the object's forward).
// Enabled cameras draw every frame in ascending `depth`; a disabled one draws only when
// Render() is called, which is how reflection cameras work. A camera draws the objects
// whose layer bit is in `cullingMask`, into `targetTexture` or the game's letterboxed
// viewport. Screen positions are window pixels with the origin at the lower-left corner,
// like the pointer.
//
// Scene settings: "fov" (vertical, degrees), "near", "far", "clear" ("Skybox" |
// "SolidColor" | "DepthOnly" | "Nothing"), "background" ("#RRGGBBAA"), "depth",
// "cullingMask" (int; -1 = every layer), "orthographic", "orthographicSize".
#pragma once
#include <cstdint>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/render/CameraMath.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class Camera : public Component {
  ZK_COMPONENT(Camera)
 public:
  Camera();
  Camera(const Camera& o);

  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  ClearMode clearFlags = ClearMode::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  bool orthographic = false;
  float orthographicSize = 5.0f;
  // With no per-pixel light the key light is applied per vertex (cheap passes).
  int pixelLightCount = 1;

  void configure(const nlohmann::json& j) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Draws into a render target of this size from now on; 0 draws to the screen again.
  void setTargetTexture(RenderTargetId target, glm::ivec2 size);
  RenderTargetId targetTexture() const { return target_; }

  // A number unique to this camera for the run.
  int instanceId() const { return instanceId_; }

  // Where it draws, in pixels: the target's whole area, or the game's viewport.
  PixelRect pixelRect() const;
  // Width over height of the view; set explicitly it stays (a reflection copies its source's).
  float aspect() const;
  void setAspect(float a) { aspect_ = a; }

  // From the transform unless set explicitly (a mirrored camera); GL conventions, the camera
  // looking down its -z.
  glm::mat4 worldToCameraMatrix() const;
  void setWorldToCameraMatrix(const glm::mat4& m) { view_ = m; }
  glm::mat4 projectionMatrix() const;
  void setProjectionMatrix(const glm::mat4& m) { projection_ = m; }

  cam::Ray ScreenPointToRay(glm::vec2 screen) const;
  // (x, y) a pixel, z the distance in front of the camera.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  // (x, y) the pixel, z the distance in front of the camera (negative behind it).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

  // Everything the renderer needs to draw this camera's view now.
  CameraView view() const;
  // Draws this camera's view now, through the installed SceneRenderer (nothing without one).
  void Render();

  // The camera that draws first among the enabled ones (ties by enable order), or null.
  static Camera* main();

 private:
  int instanceId_;
  RenderTargetId target_ = 0;
  glm::ivec2 targetSize_{0};
  std::optional<float> aspect_;
  std::optional<glm::mat4> view_;
  std::optional<glm::mat4> projection_;
};

}  // namespace eng
