// CameraMath: the camera's matrices and conversions between screen pixels (origin lower-left)
// and the world, plus the mirror and oblique-clip matrices of the planar lane reflection.
#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderTypes.h"

namespace eng::cam {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, -1.0f};  // unit length
};

// GL perspective from a vertical field of view in degrees.
glm::mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);

// A ray from the near plane through a pixel of the viewport.
Ray screenPointToRay(glm::vec2 screen, const PixelRect& viewport, const glm::mat4& view,
                     const glm::mat4& projection);

// The world point under a pixel, `distance` in front of the camera along its view axis.
glm::vec3 screenToWorld(glm::vec2 screen, float distance, const PixelRect& viewport,
                        const glm::mat4& view, const glm::mat4& projection);

// Pixel position of a world point; z is its distance in front of the camera (negative behind).
glm::vec3 worldToScreen(glm::vec3 world, const PixelRect& viewport, const glm::mat4& view,
                        const glm::mat4& projection);

// The mirror matrix of the plane (a, b, c, d), a·x + b·y + c·z + d = 0, (a, b, c) unit length.
glm::mat4 reflectionMatrix(const glm::vec4& plane);

// A world plane through pos + normal * clipOffset, facing normal * sideSign, in the eye space
// of the camera whose world-to-camera matrix is `view`.
glm::vec4 cameraSpacePlane(const glm::mat4& view, glm::vec3 pos, glm::vec3 normal, float sideSign,
                           float clipOffset);

// The projection with its near plane replaced by an eye-space clip plane (Lengyel, "Oblique
// View Frustum Depth Projection and Clipping"): what lies on the plane's negative side is cut.
glm::mat4 obliqueProjection(const glm::mat4& projection, const glm::vec4& clipPlane);

// Whether a world sphere may reach the clip volume of `viewProj`. Its six planes are read off
// the matrix itself, so an oblique near plane culls exactly what the GPU would clip.
bool sphereInClipVolume(const glm::mat4& viewProj, glm::vec3 center, float radius);
// The same for a box given in an object's own space (its centre and half sizes) and placed
// by `model`: tighter than a sphere for flat and long things, such as a floor under a mirror.
bool boxInClipVolume(const glm::mat4& viewProj, const glm::mat4& model, glm::vec3 center, glm::vec3 halfExtent);

}  // namespace eng::cam
