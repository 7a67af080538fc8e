// DynamicGeometry: line-renderer strips and particle billboards as plain quads.
#include "engine/render/DynamicGeometry.h"

#include <glm/geometric.hpp>

#include "engine/render/ParticleSystem.h"

namespace eng {
namespace {

// Appends four vertices, in order around the quad, for each line segment or particle, and leaves
// what `out` already holds. Lines get their width from sideAt, and neighbouring segments share the
// offset at their common point, so a strip has no gaps at its joints. Particles become squares
// along the camera's own axes.
constexpr float kEpsilon = 1e-6f;

// A vector too short to have a direction becomes zero, where dividing by its length could give NaN
// vertices.
glm::vec3 safeNormalize(const glm::vec3& v) {
  const float len = glm::length(v);
  return len > kEpsilon ? v / len : glm::vec3(0.0f);
}

// Half-width offset at point i, perpendicular to the line's local direction and to the eye,
// or to the strip's own facing when it has one.
glm::vec3 sideAt(std::span<const glm::vec3> pts, size_t i, const glm::vec3& eye, const glm::vec3& facing,
                 float halfWidth) {
  // Adding the unit directions of both neighbouring segments makes the tangent halve the corner:
  // (1,0,0) and (0,1,0) give about (0.71,0.71,0). An end point has just one segment. A line that
  // doubles straight back sums to zero, so its width shrinks to nothing there.
  glm::vec3 tangent(0.0f);
  if (i > 0) tangent += safeNormalize(pts[i] - pts[i - 1]);
  if (i + 1 < pts.size()) tangent += safeNormalize(pts[i + 1] - pts[i]);
  tangent = safeNormalize(tangent);
  const bool faced = glm::dot(facing, facing) > kEpsilon;
  return safeNormalize(glm::cross(tangent, faced ? facing : eye - pts[i])) * halfWidth;
}

Vertex vertex(const glm::vec3& p, const glm::vec2& uv, const glm::vec4& color) {
  Vertex v;
  v.position = p;
  v.uv = uv;
  v.color = color;
  return v;
}

}  // namespace

void appendLineQuads(const glm::vec3& cameraPosition, std::span<const Polyline> lines,
                     std::vector<Vertex>& out) {
  for (const auto& line : lines) {
    const auto& pts = line.points;
    if (pts.size() < 2) continue;
    float total = 0.0f;
    for (size_t i = 1; i < pts.size(); ++i) total += glm::length(pts[i] - pts[i - 1]);
    // Also guards the divisions by `total` below.
    if (total <= kEpsilon) continue;
    const float half = line.width * 0.5f;
    float run = 0.0f;
    glm::vec3 sideA = sideAt(pts, 0, cameraPosition, line.facing, half);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      const glm::vec3 sideB = sideAt(pts, i + 1, cameraPosition, line.facing, half);
      const float len = glm::length(pts[i + 1] - pts[i]);
      if (len > kEpsilon) {
        // u follows length, not point count: segments of 1 and 3 units cover 0 to 0.25 and 0.25 to
        // 1.
        const float u0 = run / total, u1 = (run + len) / total;
        out.push_back(vertex(pts[i] - sideA, {u0, 1.0f}, line.color));
        out.push_back(vertex(pts[i + 1] - sideB, {u1, 1.0f}, line.color));
        out.push_back(vertex(pts[i + 1] + sideB, {u1, 0.0f}, line.color));
        out.push_back(vertex(pts[i] + sideA, {u0, 0.0f}, line.color));
      }
      run += len;
      // Moved on even when a repeated point gave no quad, so the next segment starts from its own
      // first point's offset.
      sideA = sideB;
    }
  }
}

void appendBillboards(const glm::mat4& view, const ParticleSystem& system,
                      std::vector<Vertex>& out) {
  // The camera's right and up axes in world space are the first two rows of its rotation.
  const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  // glm indexes by column first, so a row is gathered across three columns.
  const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  for (const auto& p : system.particles()) {
    const glm::vec3 c = system.worldPosition(p);
    const float h = system.size(p) * 0.5f;
    const glm::vec4 col = system.color(p);
    const glm::vec3 r = right * h, u = up * h;
    // The lower corners take v = 1 and the upper ones v = 0, so the texture's v runs downwards.
    out.push_back(vertex(c - r - u, {0.0f, 1.0f}, col));
    out.push_back(vertex(c + r - u, {1.0f, 1.0f}, col));
    out.push_back(vertex(c + r + u, {1.0f, 0.0f}, col));
    out.push_back(vertex(c - r + u, {0.0f, 0.0f}, col));
  }
}

}  // namespace eng
