// CameraMath: pixel/world conversions and the reflection's mirror and oblique matrices.
#include "engine/render/CameraMath.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace eng::cam {
namespace {

glm::vec2 toNdc(glm::vec2 screen, const PixelRect& viewport) {
  const float w = viewport.w > 0 ? static_cast<float>(viewport.w) : 1.0f;
  const float h = viewport.h > 0 ? static_cast<float>(viewport.h) : 1.0f;
  return {(screen.x - viewport.x) / w * 2.0f - 1.0f, (screen.y - viewport.y) / h * 2.0f - 1.0f};
}

glm::vec3 unproject(const glm::mat4& inverse, glm::vec2 ndc, float z) {
  const glm::vec4 p = inverse * glm::vec4(ndc, z, 1.0f);
  return glm::vec3(p) / p.w;
}

float sgn(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

}  // namespace

glm::mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
  return glm::perspective(glm::radians(fovYDegrees), aspect, nearClip, farClip);
}

Ray screenPointToRay(glm::vec2 screen, const PixelRect& viewport, const glm::mat4& view,
                     const glm::mat4& projection) {
  const glm::mat4 inv = glm::inverse(projection * view);
  const glm::vec2 ndc = toNdc(screen, viewport);
  const glm::vec3 nearPoint = unproject(inv, ndc, -1.0f);
  const glm::vec3 farPoint = unproject(inv, ndc, 1.0f);
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

glm::vec3 screenToWorld(glm::vec2 screen, float distance, const PixelRect& viewport,
                        const glm::mat4& view, const glm::mat4& projection) {
  // Walk the pixel's eye-space ray (near to far) to the requested depth; works for
  // orthographic cameras too, whose ray is parallel to the axis.
  const glm::mat4 invProj = glm::inverse(projection);
  const glm::vec2 ndc = toNdc(screen, viewport);
  const glm::vec3 a = unproject(invProj, ndc, -1.0f);
  const glm::vec3 b = unproject(invProj, ndc, 1.0f);
  const float dz = b.z - a.z;
  const float t = std::fabs(dz) > 1e-12f ? (-distance - a.z) / dz : 0.0f;
  const glm::vec3 eye = a + (b - a) * t;
  return glm::vec3(glm::inverse(view) * glm::vec4(eye, 1.0f));
}

glm::vec3 worldToScreen(glm::vec3 world, const PixelRect& viewport, const glm::mat4& view,
                        const glm::mat4& projection) {
  const glm::vec4 eye = view * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projection * eye;
  const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  return {viewport.x + (ndc.x + 1.0f) * 0.5f * viewport.w,
          viewport.y + (ndc.y + 1.0f) * 0.5f * viewport.h, -eye.z};
}

glm::mat4 reflectionMatrix(const glm::vec4& p) {
  // Rows as written on paper; glm stores columns, so m[col][row].
  glm::mat4 m(1.0f);
  m[0][0] = 1.0f - 2.0f * p.x * p.x;
  m[1][0] = -2.0f * p.x * p.y;
  m[2][0] = -2.0f * p.x * p.z;
  m[3][0] = -2.0f * p.x * p.w;
  m[0][1] = -2.0f * p.y * p.x;
  m[1][1] = 1.0f - 2.0f * p.y * p.y;
  m[2][1] = -2.0f * p.y * p.z;
  m[3][1] = -2.0f * p.y * p.w;
  m[0][2] = -2.0f * p.z * p.x;
  m[1][2] = -2.0f * p.z * p.y;
  m[2][2] = 1.0f - 2.0f * p.z * p.z;
  m[3][2] = -2.0f * p.z * p.w;
  m[0][3] = 0.0f;
  m[1][3] = 0.0f;
  m[2][3] = 0.0f;
  m[3][3] = 1.0f;
  return m;
}

glm::vec4 cameraSpacePlane(const glm::mat4& view, glm::vec3 pos, glm::vec3 normal, float sideSign,
                           float clipOffset) {
  const glm::vec3 offsetPos = pos + normal * clipOffset;
  const glm::vec3 q = glm::vec3(view * glm::vec4(offsetPos, 1.0f));
  glm::vec3 m = glm::vec3(view * glm::vec4(normal, 0.0f));
  const float len = glm::length(m);
  m = len > 1e-5f ? m / len * sideSign : glm::vec3(0.0f);
  return {m, -glm::dot(q, m)};
}

glm::mat4 obliqueProjection(const glm::mat4& projection, const glm::vec4& clipPlane) {
  // The far corner of the frustum opposite the plane, in eye space; scaling the plane so it
  // maps that corner to z = 1 keeps the depth range as tight as the plane allows.
  const glm::vec4 q =
      glm::inverse(projection) * glm::vec4(sgn(clipPlane.x), sgn(clipPlane.y), 1.0f, 1.0f);
  const float d = glm::dot(clipPlane, q);
  if (std::fabs(d) < 1e-12f) return projection;
  const glm::vec4 c = clipPlane * (2.0f / d);
  glm::mat4 m = projection;
  m[0][2] = c.x - m[0][3];
  m[1][2] = c.y - m[1][3];
  m[2][2] = c.z - m[2][3];
  m[3][2] = c.w - m[3][3];
  return m;
}

bool sphereInClipVolume(const glm::mat4& viewProj, glm::vec3 center, float radius) {
  const glm::mat4 rows = glm::transpose(viewProj);
  const glm::vec4 p(center, 1.0f);
  for (int axis = 0; axis < 3; ++axis) {
    for (const float side : {1.0f, -1.0f}) {
      // -w <= x_axis <= w, as the plane w + side * x_axis >= 0.
      const glm::vec4 plane = rows[3] + side * rows[axis];
      const float len = glm::length(glm::vec3(plane));
      if (len < 1e-12f) continue;
      if (glm::dot(plane, p) < -radius * len) return false;
    }
  }
  return true;
}

bool boxInClipVolume(const glm::mat4& viewProj, const glm::mat4& model, glm::vec3 center, glm::vec3 halfExtent) {
  // In clip space each box axis is a column of viewProj * model; a plane's reach over the box
  // is the sum of its reach along each half axis.
  const glm::mat4 rows = glm::transpose(viewProj * model);
  const glm::vec4 p(center, 1.0f);
  for (int axis = 0; axis < 3; ++axis) {
    for (const float side : {1.0f, -1.0f}) {
      const glm::vec4 plane = rows[3] + side * rows[axis];
      const float reach = std::abs(plane.x) * halfExtent.x + std::abs(plane.y) * halfExtent.y +
                          std::abs(plane.z) * halfExtent.z;
      if (glm::dot(plane, p) < -reach) return false;
    }
  }
  return true;
}

}  // namespace eng::cam
