// MeshBuild: the generic builders; orientation follows the supplied normals.
#include "content/MeshBuild.h"

#include <cmath>

namespace content::build {
namespace {

// Builds triangle meshes from simple shapes by appending vertices and indices. Flat shapes go
// through triangle and quad, which choose the winding from the normals they are given, so callers
// need not order corners by hand. sphere and lathe write their own index grids instead, with rows
// of segments + 1 vertices, and depend on a fixed row order for their winding. Angles there start
// at +z and turn toward +x, and the first and last columns share a position but differ in u.
constexpr float kPi = 3.14159265358979f;

std::uint32_t push(eng::MeshData& m, const Corner& c, const glm::vec4& colour) {
  // Normals are scaled to unit length here, so a Corner may carry one of another length, but not a
  // zero one.
  m.vertices.push_back({c.position, glm::normalize(c.normal), c.uv, colour});
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

bool facesNormals(const Corner& a, const Corner& b, const Corner& c) {
  const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
  // Compares the counter-clockwise face direction with the sum of the three normals. A triangle
  // without area gives 0 and keeps the order it came in.
  return glm::dot(face, a.normal + b.normal + c.normal) >= 0.0f;
}

}  // namespace

void triangle(eng::MeshData& m, const Corner& a, const Corner& b, const Corner& c,
              const glm::vec4& colour) {
  // The corners get vertices of their own, so neighbouring triangles can meet with different
  // normals or colours.
  const auto ia = push(m, a, colour), ib = push(m, b, colour), ic = push(m, c, colour);
  if (facesNormals(a, b, c))
    m.indices.insert(m.indices.end(), {ia, ib, ic});
  else
    m.indices.insert(m.indices.end(), {ia, ic, ib});
}

// Corners run around the edge, and the split is along a to c. Only a, b, c are tested for
// direction, so the quad has to be convex and close to flat for the second half to face the same
// way.
void quad(eng::MeshData& m, const Corner& a, const Corner& b, const Corner& c, const Corner& d,
          const glm::vec4& colour) {
  const auto ia = push(m, a, colour), ib = push(m, b, colour), ic = push(m, c, colour),
             id = push(m, d, colour);
  if (facesNormals(a, b, c))
    m.indices.insert(m.indices.end(), {ia, ib, ic, ia, ic, id});
  else
    m.indices.insert(m.indices.end(), {ia, ic, ib, ia, id, ic});
}

void flatQuad(eng::MeshData& m, const glm::vec3& origin, const glm::vec3& u, const glm::vec3& v,
              const glm::vec4& colour, glm::vec2 uvSize) {
  // The face looks along cross(u, v), so swapping u and v turns it over. Parallel or zero edges
  // have no direction to normalise.
  const glm::vec3 n = glm::normalize(glm::cross(u, v));
  // Texture v is 0 at origin + v and uvSize.y at origin, so the picture's top row lies along the
  // far edge.
  quad(m, {origin, n, {0.0f, uvSize.y}}, {origin + u, n, {uvSize.x, uvSize.y}},
       {origin + u + v, n, {uvSize.x, 0.0f}}, {origin + v, n, {0.0f, 0.0f}}, colour);
}

void floorRect(eng::MeshData& m, float x0, float x1, float z0, float z1, float y,
               const glm::vec4& colour, glm::vec2 uvPerUnit, glm::vec2 uvOrigin) {
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  auto c = [&](float x, float z) {
    // Texture coordinates come from the position itself, so adjoining rectangles with the same
    // scale and origin continue one pattern. At 0.5 per unit, x from 2 to 3 covers u from 1 to
    // 1.5.
    return Corner{{x, y, z}, up, glm::vec2(x, z) * uvPerUnit + uvOrigin};
  };
  quad(m, c(x0, z0), c(x1, z0), c(x1, z1), c(x0, z1), colour);
}

// A fan around the centre. The texture coordinates trace the circle inscribed in the image, so its
// corners are not used.
void floorDisc(eng::MeshData& m, glm::vec2 centreXZ, float radius, float y, int sides,
               const glm::vec4& colour) {
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const Corner centre{{centreXZ.x, y, centreXZ.y}, up, {0.5f, 0.5f}};
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2.0f * kPi * i / sides, a1 = 2.0f * kPi * (i + 1) / sides;
    const Corner p0{{centreXZ.x + radius * std::cos(a0), y, centreXZ.y + radius * std::sin(a0)},
                    up, {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)}};
    const Corner p1{{centreXZ.x + radius * std::cos(a1), y, centreXZ.y + radius * std::sin(a1)},
                    up, {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)}};
    triangle(m, centre, p0, p1, colour);
  }
}

// Each side has four vertices of its own, which keeps the edges sharp. mn must lie below mx on all
// three axes: a reversed axis turns the faces inward, and a flat one leaves sides without a
// normal.
eng::MeshData box(const glm::vec3& mn, const glm::vec3& mx, const glm::vec4& colour,
                  float uvPerUnit) {
  eng::MeshData m;
  const glm::vec3 s = mx - mn;
  const glm::vec3 ex(s.x, 0, 0), ey(0, s.y, 0), ez(0, 0, s.z);
  auto face = [&](glm::vec3 o, glm::vec3 u, glm::vec3 v) {
    // Texture repeats follow the side's real size: a 2 by 0.5 side at 1 per unit gets 2 by 0.5
    // repeats.
    flatQuad(m, o, u, v, colour, glm::vec2(glm::length(u), glm::length(v)) * uvPerUnit);
  };
  face(mn, ez, ey);                 // -x: cross(z, y) = -x
  face(mn + ex, ey, ez);            // +x
  face(mn, ex, ez);                 // -y: cross(x, z) = -y
  face(mn + ey, ez, ex);            // +y
  face(mn, ey, ex);                 // -z
  face(mn + ez, ex, ey);            // +z
  return m;
}

glm::vec3 equirectDirection(float u, float v) {
  const float phi = 2.0f * kPi * u, theta = kPi * v;
  // v runs from the top pole at 0 to the bottom at 1. For example, u = 0.25 with v = 0.5 points
  // along +x.
  return {std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)};
}

// Needs at least 2 rings, since the top and bottom bands are built differently. With 8 segments
// and 4 rings it makes 5 * 9 = 45 vertices and 48 triangles.
eng::MeshData sphere(float radius, int segments, int rings, const glm::vec4& colour) {
  eng::MeshData m;
  for (int i = 0; i <= rings; ++i)
    for (int j = 0; j <= segments; ++j) {
      // The pole rows get one vertex per segment at its middle, so the texture does not swirl.
      const bool pole = i == 0 || i == rings;
      const float u = (j + (pole ? 0.5f : 0.0f)) / segments, v = float(i) / rings;
      const glm::vec3 d = equirectDirection(u, v);
      m.vertices.push_back({d * radius, d, {u, v}, colour});
    }
  const int row = segments + 1;
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      const auto ul = std::uint32_t(i * row + j), ur = ul + 1;
      const auto ll = std::uint32_t((i + 1) * row + j), lr = ll + 1;
      if (i == 0) {
        m.indices.insert(m.indices.end(), {ll, lr, ul});  // ul is this segment's pole vertex
      } else if (i == rings - 1) {
        // In the bottom band ll is the pole vertex, so one triangle per segment is enough; a
        // second would have no area.
        m.indices.insert(m.indices.end(), {ll, ur, ul});
      } else {
        m.indices.insert(m.indices.end(), {ll, lr, ur, ll, ur, ul});
      }
    }
  return m;
}

// Spins a profile around the y axis. Rings must be listed from bottom to top, because both the
// normals and the winding take that order as given. Colours blend between rings, so a sharp colour
// change needs the same ring twice with different colours.
eng::MeshData lathe(const std::vector<LatheRing>& rings, int segments, bool capBottom,
                    bool capTop) {
  eng::MeshData m;
  const int n = static_cast<int>(rings.size());
  // Too few rings or segments give an empty mesh, not an error.
  if (n < 2 || segments < 3) return m;
  const float top = rings.back().y, bottom = rings.front().y;
  const float height = std::max(top - bottom, 1e-6f);
  auto same = [&](int a, int b) {
    return std::abs(rings[a].y - rings[b].y) < 1e-6f &&
           std::abs(rings[a].radius - rings[b].radius) < 1e-6f;
  };
  // Smooth normal in the (radius, y) plane from the nearest distinct neighbours.
  auto profileNormal = [&](int i) -> glm::vec2 {
    // On the axis the normal points straight along it: down for the first ring, up for a later
    // one.
    if (rings[i].radius < 1e-6f) return {0.0f, i == 0 ? -1.0f : 1.0f};
    // Stepping past repeated rings gives both halves of a colour seam the same normal, so the
    // shading runs on smoothly across it.
    int lo = i, hi = i;
    while (lo > 0 && same(lo, i)) --lo;
    while (hi < n - 1 && same(hi, i)) ++hi;
    const glm::vec2 t(rings[hi].radius - rings[lo].radius, rings[hi].y - rings[lo].y);
    // The profile's direction turned a quarter outward. A straight wall (0, 1) gives (1, 0); one
    // that narrows upward, (-1, 1), gives (1, 1), tilted up.
    const glm::vec2 nrm(t.y, -t.x);
    return glm::length(nrm) > 1e-9f ? glm::normalize(nrm) : glm::vec2(1.0f, 0.0f);
  };
  auto at = [&](int i, float a, float u, glm::vec2 nrm) {
    const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
    return eng::Vertex{dir * rings[i].radius + glm::vec3(0, rings[i].y, 0),
                       glm::normalize(dir * nrm.x + glm::vec3(0, nrm.y, 0)),
                       {u, (top - rings[i].y) / height}, rings[i].colour};
  };
  std::vector<std::uint32_t> start(n);
  for (int i = 0; i < n; ++i) {
    start[i] = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec2 nrm = profileNormal(i);
    const bool pole = rings[i].radius < 1e-6f;
    for (int j = 0; j <= segments; ++j) {
      const float u = (j + (pole ? 0.5f : 0.0f)) / segments;
      // The angle is taken from u, so the half-step at a pole shifts the normal's direction and
      // the texture together.
      m.vertices.push_back(at(i, 2.0f * kPi * u, u, nrm));
    }
  }
  for (int i = 0; i + 1 < n; ++i) {
    if (same(i, i + 1)) continue;  // a colour seam, not a band
    const bool lowPole = rings[i].radius < 1e-6f, highPole = rings[i + 1].radius < 1e-6f;
    for (int j = 0; j < segments; ++j) {
      // Rows are equally long, so the same j in two rows is the same angle, and start[] gives
      // where each begins.
      const std::uint32_t ll = start[i] + j, lr = ll + 1, ul = start[i + 1] + j, ur = ul + 1;
      if (highPole) {
        m.indices.insert(m.indices.end(), {ll, lr, ul});  // ul is this segment's pole vertex
      } else if (lowPole) {
        m.indices.insert(m.indices.end(), {ll, ur, ul});
      } else {
        m.indices.insert(m.indices.end(), {ll, lr, ur, ll, ur, ul});
      }
    }
  }
  // The cap repeats the rim with flat normals so that its edge stays sharp. triangle() settles the
  // winding from ny, which lets one loop serve both ends.
  auto cap = [&](int i, float ny) {
    const float y = rings[i].y, r = rings[i].radius;
    const glm::vec3 nrm(0.0f, ny, 0.0f);
    const Corner centre{{0, y, 0}, nrm, {0.5f, 0.5f}};
    for (int j = 0; j < segments; ++j) {
      const float a0 = 2.0f * kPi * j / segments, a1 = 2.0f * kPi * (j + 1) / segments;
      const Corner p0{{r * std::sin(a0), y, r * std::cos(a0)}, nrm,
                      {0.5f + 0.5f * std::sin(a0), 0.5f + 0.5f * std::cos(a0)}};
      const Corner p1{{r * std::sin(a1), y, r * std::cos(a1)}, nrm,
                      {0.5f + 0.5f * std::sin(a1), 0.5f + 0.5f * std::cos(a1)}};
      triangle(m, centre, p0, p1, rings[i].colour);
    }
  };
  // A ring of zero radius has already closed this end to a point, so a cap there would have no
  // area.
  if (capBottom && rings.front().radius > 1e-6f) cap(0, -1.0f);
  if (capTop && rings.back().radius > 1e-6f) cap(n - 1, 1.0f);
  return m;
}

eng::MeshData cylinder(float radius, float height, int segments, const glm::vec4& colour) {
  // Height must be positive to keep the rings in the bottom-to-top order lathe expects.
  return lathe({{0.0f, radius, colour}, {height, radius, colour}}, segments, true, true);
}

}  // namespace content::build
