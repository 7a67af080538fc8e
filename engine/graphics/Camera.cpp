// Camera: its matrices, screen conversions and scene settings.
#include "engine/graphics/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/graphics/Registry.h"
#include "engine/graphics/SceneRenderer.h"
#include "engine/graphics/Skybox.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiJson.h"
#include "engine/ui/UiScreen.h"

namespace eng {
namespace {

// Turns a camera's settings and its object's pose into the matrices, pixel area and screen
// conversions that drawing needs. The conversions and view() all go through pixelRect(),
// worldToCameraMatrix() and projectionMatrix(), so a matrix set explicitly reaches every one of
// them. Enabling a camera puts it in the registry that main() searches.
int nextInstanceId() {
  static int next = 0;
  return ++next;
}

}  // namespace

Camera::Camera() : instanceId_(nextInstanceId()) {}

// A copy is another camera: its own id, and no target or matrices of the original.
Camera::Camera(const Camera& o)
    : Component(o),
      fieldOfView(o.fieldOfView),
      nearClipPlane(o.nearClipPlane),
      farClipPlane(o.farClipPlane),
      clearFlags(o.clearFlags),
      backgroundColor(o.backgroundColor),
      depth(o.depth),
      cullingMask(o.cullingMask),
      orthographic(o.orthographic),
      orthographicSize(o.orthographicSize),
      instanceId_(nextInstanceId()) {}

void Camera::configure(const nlohmann::json& j) {
  uijson::read(j, "fov", fieldOfView);
  uijson::read(j, "near", nearClipPlane);
  uijson::read(j, "far", farClipPlane);
  uijson::readEnum(j, "clear", clearFlags,
                   {{"Skybox", ClearMode::Skybox},
                    {"SolidColor", ClearMode::SolidColor},
                    {"DepthOnly", ClearMode::DepthOnly},
                    {"Nothing", ClearMode::Nothing}});
  uijson::readColor(j, "background", backgroundColor);
  uijson::read(j, "depth", depth);
  int mask = static_cast<int>(cullingMask);
  uijson::read(j, "cullingMask", mask);
  // The mask goes through a signed int so that scene files can write -1, which becomes 0xFFFFFFFF
  // here: every layer bit set.
  cullingMask = static_cast<std::uint32_t>(mask);
  uijson::read(j, "orthographic", orthographic);
  uijson::read(j, "orthographicSize", orthographicSize);
}

void Camera::OnEnable() { Registry<Camera>::add(this); }
void Camera::OnDisable() { Registry<Camera>::remove(this); }
void Camera::OnDestroy() { Registry<Camera>::remove(this); }

void Camera::setTargetTexture(RenderTargetId target, glm::ivec2 size) {
  target_ = target;
  // Target 0 means the screen, so its size is cleared whatever the caller passed.
  targetSize_ = target != 0 ? size : glm::ivec2(0);
}

PixelRect Camera::pixelRect() const {
  if (target_ != 0) return {0, 0, targetSize_.x, targetSize_.y};
  const Rect& v = UiScreen::viewport();
  // The casts drop fractions: a viewport starting at x 10.7 starts at pixel 10.
  return {static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.width), static_cast<int>(v.height)};
}

float Camera::aspect() const {
  if (aspect_) return *aspect_;
  const PixelRect r = pixelRect();
  // A 1280x720 area gives about 1.78. An area without height gives 1 instead of a division by
  // zero.
  return r.h > 0 ? static_cast<float>(r.w) / static_cast<float>(r.h) : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  if (view_) return *view_;
  const Transform& t = transform();
  // Built from position and rotation alone, so the transform's scale doesn't enter the view. The
  // inverse takes world points into the object's space, and the flip below then turns a point 5
  // units ahead from z = 5 into z = -5.
  const glm::mat4 rigid = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // The object looks along +z; GL's eye looks down -z.
  return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(rigid);
}

glm::mat4 Camera::projectionMatrix() const {
  if (projection_) return *projection_;
  if (orthographic) {
    // orthographicSize is half the view's height: size 5 at an aspect of 2 shows 10 units up and
    // down and 20 across.
    const float h = orthographicSize, w = h * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return cam::perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

cam::Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  return cam::screenPointToRay(screen, pixelRect(), worldToCameraMatrix(), projectionMatrix());
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  return cam::screenToWorld({screen.x, screen.y}, screen.z, pixelRect(), worldToCameraMatrix(),
                            projectionMatrix());
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  return cam::worldToScreen(world, pixelRect(), worldToCameraMatrix(), projectionMatrix());
}

CameraView Camera::view() const {
  // A snapshot: changes made to the camera after this call don't reach the returned view.
  CameraView v;
  v.view = worldToCameraMatrix();
  v.projection = projectionMatrix();
  v.position = transform().position();
  v.clear = clearFlags;
  v.background = backgroundColor;
  v.sky = Skybox::skyFor(*this);
  v.cullingMask = cullingMask;
  v.viewport = pixelRect();
  v.target = target_;
  return v;
}

void Camera::Render() {
  if (auto* r = SceneRenderer::current()) r->renderCamera(*this);
}

Camera* Camera::main() {
  Camera* best = nullptr;
  // The strict comparison keeps the earlier camera on a tie: with depths 0, -1, -1 the second one
  // wins.
  for (Camera* c : Registry<Camera>::all())
    if (!best || c->depth < best->depth) best = c;
  return best;
}

}  // namespace eng
