// MeshBuild: generic mesh builders (quad, box, UV sphere, cylinder, lathe) that every
// procedural model is put together from. Front faces are counter-clockwise; normals are
// unit length; uv (0, 0) samples the image's top-left pixel (row 0), uploaded unflipped.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/MeshData.h"

namespace content::build {

struct Corner {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

// Appends a triangle or quad (corners in order around the face), wound so that its front
// faces the corners' normals whichever way the corners were listed.
void triangle(eng::MeshData& m, const Corner& a, const Corner& b, const Corner& c,
              const glm::vec4& colour);
void quad(eng::MeshData& m, const Corner& a, const Corner& b, const Corner& c, const Corner& d,
          const glm::vec4& colour);

// Flat quad from `origin` along edges u and v, facing cross(u, v); uv spans uvSize.
void flatQuad(eng::MeshData& m, const glm::vec3& origin, const glm::vec3& u, const glm::vec3& v,
              const glm::vec4& colour, glm::vec2 uvSize = glm::vec2(1.0f));
// Upward-facing rectangle on the plane y, from (x0, z0) to (x1, z1); uv = (x, z) * uvPerUnit
// offset by uvOrigin.
void floorRect(eng::MeshData& m, float x0, float x1, float z0, float z1, float y,
               const glm::vec4& colour, glm::vec2 uvPerUnit, glm::vec2 uvOrigin = glm::vec2(0.0f));
// Upward-facing regular polygon (a decal disc) of `sides` sides.
void floorDisc(eng::MeshData& m, glm::vec2 centreXZ, float radius, float y, int sides,
               const glm::vec4& colour);

// Axis-aligned box with outward faces; uv in world units times uvPerUnit.
eng::MeshData box(const glm::vec3& min, const glm::vec3& max, const glm::vec4& colour,
                  float uvPerUnit = 1.0f);
// Unit-radius-scaled UV sphere: u = longitude / 2pi, v = colatitude / pi (v 0 at +y), the
// layout of an equirectangular image; see equirectDirection.
eng::MeshData sphere(float radius, int segments, int rings, const glm::vec4& colour);
// The point on the unit sphere an equirectangular uv maps to (the same as sphere()).
glm::vec3 equirectDirection(float u, float v);

struct LatheRing {
  float y;
  float radius;
  glm::vec4 colour{1.0f};
};
// Surface of revolution about +y through the rings (bottom to top). A ring of radius 0
// closes the surface in a point; capBottom/capTop close a ring of radius > 0 with a flat
// disc. Rings may repeat a point to change colour sharply there. u runs around, v from 0
// at the top ring to 1 at the bottom ring.
eng::MeshData lathe(const std::vector<LatheRing>& rings, int segments, bool capBottom,
                    bool capTop);
eng::MeshData cylinder(float radius, float height, int segments, const glm::vec4& colour);

}  // namespace content::build
