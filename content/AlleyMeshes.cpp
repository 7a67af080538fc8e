// AlleyMeshes: lane, deck, gutters and the hall around them.
#include "content/AlleyMeshes.h"

#include <algorithm>
#include <cmath>

#include "content/HallMeshes.h"
#include "content/MeshBuild.h"
#include "content/Paint.h"
#include "content/SurfaceTextures.h"

namespace content {
namespace {

using build::Corner;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr float kPi = 3.14159265358979f;
// Lane length per height of a wood texture.
constexpr float kTileLength = 8.0f;
// No face longer than this along the lane, so per-vertex effects stay smooth.
constexpr float kMaxSpan = 10.0f;

const vec4 kMarking = rgb(0x2a1c16);
const vec4 kSurround = rgb(0x3a4252);
const vec4 kGutterDark = rgb(0x2b2f38);

// The texture's seams fall on the lane's boards, counted from its left edge.
vec2 woodUvPerUnit(const AlleyLayout& a, int boardsPerTile) {
  return {1.0f / (float(boardsPerTile) * a.boardWidth), 1.0f / kTileLength};
}
vec2 woodUvOrigin(const AlleyLayout& a, int boardsPerTile) {
  const vec2 per = woodUvPerUnit(a, boardsPerTile);
  return {a.laneHalfWidth * per.x, -a.foulLineZ * per.y};
}

struct Span {
  float z0, z1;
  vec4 colour;
};

// Wood floor from x0 to x1 through the spans along the lane. A face spans every board it can:
// a software rasteriser shades each block of pixels once per face touching it, and one face
// per board cost the far lane several times its pixels.
void woodRun(eng::MeshData& m, const AlleyLayout& a, float x0, float x1, const std::vector<Span>& spans,
             int boardsPerTile, float y = 0.0f) {
  for (const Span& s : spans) {
    if (s.z1 <= s.z0) continue;
    const int pieces = static_cast<int>(std::ceil((s.z1 - s.z0) / kMaxSpan));
    for (int k = 0; k < pieces; ++k) {
      const float za = s.z0 + (s.z1 - s.z0) * k / pieces;
      const float zb = s.z0 + (s.z1 - s.z0) * (k + 1) / pieces;
      build::floorRect(m, x0, x1, za, zb, y, s.colour, woodUvPerUnit(a, boardsPerTile),
                       woodUvOrigin(a, boardsPerTile));
    }
  }
}

// Recolours the vertices from `first` on by where they lie along the lane: c0 at z0 to c1 at
// z1 and beyond, so a change of wood fades in instead of stepping at a face's edge.
void shadeAlong(eng::MeshData& m, std::size_t first, float z0, float z1, const vec4& c0, const vec4& c1) {
  for (std::size_t i = first; i < m.vertices.size(); ++i) {
    const float t = std::clamp((m.vertices[i].position.z - z0) / (z1 - z0), 0.0f, 1.0f);
    m.vertices[i].color = glm::mix(c0, c1, t);
  }
}

float boardX(const AlleyLayout& a, int board) {
  const float w = 2.0f * a.laneHalfWidth / a.boardCount();
  return -a.laneHalfWidth + w * board;
}

// x of the centre of the board `offset` boards from the middle board.
float boardCentreX(const AlleyLayout& a, int offset) {
  const int middle = (a.boardCount() - 1) / 2;
  return 0.5f * (boardX(a, middle + offset) + boardX(a, middle + offset + 1));
}

void rect(eng::MeshData& m, vec3 p0, vec3 p1, vec3 p2, vec3 p3, vec3 n, const vec4& colour,
          float uvPerUnit) {
  // Planar uv from the two in-plane axes the normal leaves.
  const vec3 an = glm::abs(n);
  auto uv = [&](vec3 p) {
    if (an.x >= an.y && an.x >= an.z) return vec2(p.z, -p.y) * uvPerUnit;
    if (an.y >= an.z) return vec2(p.x, p.z) * uvPerUnit;
    return vec2(p.x, -p.y) * uvPerUnit;
  };
  build::quad(m, {p0, n, uv(p0)}, {p1, n, uv(p1)}, {p2, n, uv(p2)}, {p3, n, uv(p3)}, colour);
}

// A wall on the plane z facing -z, pushed toward -z by bulge(x, y) (folds, padding).
template <class Bulge>
void bumpyWall(eng::MeshData& m, float x0, float x1, float y0, float y1, float z, int nx, int ny,
               Bulge bulge, const vec4& colour, float uvPerUnit) {
  auto point = [&](float x, float y) { return vec3(x, y, z - bulge(x, y)); };
  auto corner = [&](float x, float y) {
    const float e = 1e-3f;
    const float bx = (bulge(x + e, y) - bulge(x - e, y)) / (2 * e);
    const float by = (bulge(x, y + e) - bulge(x, y - e)) / (2 * e);
    return Corner{point(x, y), glm::normalize(vec3(bx, by, -1.0f)),
                  vec2(x, -y) * uvPerUnit};
  };
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const float xa = x0 + (x1 - x0) * i / nx, xb = x0 + (x1 - x0) * (i + 1) / nx;
      const float ya = y0 + (y1 - y0) * j / ny, yb = y0 + (y1 - y0) * (j + 1) / ny;
      build::quad(m, corner(xa, ya), corner(xb, ya), corner(xb, yb), corner(xa, yb), colour);
    }
}

// The side each mirrored part is on: -1 left, +1 right.
constexpr float kSides[2] = {-1.0f, 1.0f};

}  // namespace

eng::MeshData laneMesh(const AlleyLayout& a) {
  eng::MeshData m;
  const float foul = a.foulLineZ, start = foul - kApproachLength;
  const float halfLine = 0.04f;
  const vec4 foulColour = rgb(0x15151a);
  const vec4 approach(1.04f, 1.04f, 1.04f, 1.0f), maple(1.0f), pine(0.93f, 0.8f, 0.66f, 1.0f);
  const float left = -a.laneHalfWidth, right = a.laneHalfWidth;
  // Maple gives way to pine in a staggered joint a little past the arrows: the one stretch
  // laid board by board. Fresh pine at the joint is barely darker than the maple and darkens
  // over the next few metres, so the stagger reads as a seam and not as a staircase of light
  // and dark boards in the foreground.
  const float jointFrom = foul + 18.5f, jointTo = jointFrom + 1.6f, pineFull = jointTo + 14.0f;
  const vec4 pineAtJoint = glm::mix(maple, pine, 0.3f);
  woodRun(m, a, left, right,
          {{start, foul - halfLine, approach}, {foul - halfLine, foul + halfLine, foulColour},
           {foul + halfLine, jointFrom, maple}},
          kLaneWoodBoards);
  for (int b = 0; b < a.boardCount(); ++b) {
    const float zig = std::abs(float(b % 10) - 5.0f) / 5.0f;
    const float joint = jointFrom + (jointTo - jointFrom) * zig;
    woodRun(m, a, boardX(a, b), boardX(a, b + 1), {{jointFrom, joint, maple}, {joint, jointTo, pineAtJoint}},
            kLaneWoodBoards);
  }
  const std::size_t pineFrom = m.vertices.size();
  woodRun(m, a, left, right, {{jointTo, pineFull, pineAtJoint}, {pineFull, a.deckStartZ, pine}}, kLaneWoodBoards);
  shadeAlong(m, pineFrom, jointTo, pineFull, pineAtJoint, pine);
  const float y = kDecalLift;
  const vec3 up(0.0f, 1.0f, 0.0f);
  // Markings are laid out in boards from the middle; a narrower lane drops the outer ones.
  const int reach = (a.boardCount() - 1) / 2 - 1;
  // Seven arrows in a shallow V, the middle one farthest down the lane.
  for (int offset = -15; offset <= 15; offset += 5) {
    if (std::abs(offset) > reach) continue;
    const float x = boardCentreX(a, offset);
    const float tip = foul + 15.6f - 0.5f * std::abs(offset) / 5.0f, len = 1.6f, hw = 0.16f;
    build::triangle(m, {{x, y, tip}, up, {0.5f, 0.0f}}, {{x - hw, y, tip - len}, up, {0.0f, 1.0f}},
                    {{x + hw, y, tip - len}, up, {1.0f, 1.0f}}, kMarking);
  }
  for (int offset : {6, 9, 12, 15, 17})
    for (float s : kSides)
      if (offset <= reach)
        build::floorDisc(m, {boardCentreX(a, int(s) * offset), foul + 4.5f}, 0.07f, y, 10, kMarking);
  for (float rowZ : {foul - 4.0f, foul - 9.0f})
    for (int offset : {0, 6, 9, 12, 15, 17})
      for (float s : kSides) {
        if ((offset == 0 && s > 0.0f) || offset > reach) continue;
        build::floorDisc(m, {boardCentreX(a, int(s) * offset), rowZ}, 0.1f, y, 12, kMarking);
      }
  return m;
}

eng::MeshData deckMesh(const AlleyLayout& a) {
  eng::MeshData m;
  woodRun(m, a, -a.laneHalfWidth, a.laneHalfWidth, {{a.deckStartZ, a.deckEndZ, vec4(1.0f)}}, kDeckWoodBoards);
  for (const vec2& spot : a.pinSpots())
    build::floorDisc(m, spot, 0.12f, kDecalLift, 14, rgb(0x7a5538));
  return m;
}

eng::MeshData gutterMesh(const AlleyLayout& a) {
  eng::MeshData m;
  const float w = a.gutterOuterX - a.gutterInnerX, d = a.gutterDepth;
  const float radius = (w * w * 0.25f + d * d) / (2.0f * d);
  const float cx = 0.5f * (a.gutterInnerX + a.gutterOuterX), cy = radius - d;
  const float half = std::asin(std::clamp(0.5f * w / radius, -1.0f, 1.0f));
  const int arc = 14;
  const float z0 = a.foulLineZ, z1 = a.deckEndZ;
  const int pieces = std::max(1, static_cast<int>(std::ceil((z1 - z0) / kMaxSpan)));
  for (float s : kSides)
    for (int i = 0; i < arc; ++i) {
      auto at = [&](int k, float z) {
        const float t = -half + 2.0f * half * k / arc;
        const vec3 p(s * (cx + radius * std::sin(t)), cy - radius * std::cos(t), z);
        const vec3 centre(s * cx, cy, z);
        return Corner{p, glm::normalize(centre - p), vec2(radius * t, z * 0.25f)};
      };
      // The channel darkens toward its bottom, where little light reaches: it reads as sunk.
      const float mid = std::abs(-half + 2.0f * half * (i + 0.5f) / arc) / half;
      const vec4 shade(vec3(0.35f + 0.65f * mid * mid), 1.0f);
      for (int k = 0; k < pieces; ++k) {
        const float za = z0 + (z1 - z0) * k / pieces, zb = z0 + (z1 - z0) * (k + 1) / pieces;
        build::quad(m, at(i, za), at(i + 1, za), at(i + 1, zb), at(i, zb), shade);
      }
    }
  return m;
}

eng::MeshData cappingMesh(const AlleyLayout& a) {
  eng::MeshData m;
  const float outer = a.kickbackX + a.kickbackThickness;
  for (float s : kSides) {
    const float x0 = std::min(s * a.gutterOuterX, s * outer), x1 = std::max(s * a.gutterOuterX, s * outer);
    m.append(build::box({x0, -a.gutterDepth, a.foulLineZ}, {x1, kCappingTop, a.deckStartZ}, kSurround, 0.25f));
    const float f0 = std::min(s * a.laneHalfWidth, s * outer), f1 = std::max(s * a.laneHalfWidth, s * outer);
    build::floorRect(m, f0, f1, a.foulLineZ - kApproachLength, a.foulLineZ, 0.0f, kSurround, vec2(0.25f));
    // The foul-line sensor's housing at the line's end; its lamp is one of the hall's lights.
    const float sx = s * (a.gutterOuterX + 0.25f);
    m.append(build::box({sx - 0.2f, kCappingTop, a.foulLineZ - 0.2f}, {sx + 0.2f, kCappingTop + 0.29f, a.foulLineZ + 0.2f},
                        rgb(0x17181d), 0.25f));
  }
  return m;
}

eng::MeshData kickbackMesh(const AlleyLayout& a) {
  eng::MeshData m;
  for (float s : kSides) {
    const float x0 = s > 0 ? a.kickbackX : -a.kickbackX - a.kickbackThickness;
    m.append(build::box({x0, -a.gutterDepth, a.deckStartZ},
                        {x0 + a.kickbackThickness, a.kickbackHeight, a.pitEndZ}, vec4(1.0f), 0.25f));
  }
  return m;
}

eng::MeshData pitMesh(const AlleyLayout& a) {
  eng::MeshData m;
  const float x = a.kickbackX, y0 = -a.pitDepth, z0 = a.deckEndZ, z1 = a.pitEndZ;
  const vec4 floor = rgb(0x2a2c33), walls = rgb(0x1e2028), cushion = rgb(0x30323c);
  rect(m, {-x, y0, z0}, {x, y0, z0}, {x, y0, z1}, {-x, y0, z1}, {0, 1, 0}, floor, 0.25f);
  for (float s : kSides)
    rect(m, {s * x, y0, z0}, {s * x, y0, z1}, {s * x, 0, z1}, {s * x, 0, z0}, {-s, 0, 0}, walls, 0.25f);
  // The back cushion: padded rolls that catch the pins.
  const float roll = 1.6f;
  bumpyWall(m, -x, x, y0, 1.5f, z1, 4, 88,
            [&](float, float y) {
              const float t = y / roll - std::floor(y / roll);
              return 0.3f * std::sin(kPi * t);
            },
            cushion, 0.25f);
  return m;
}

eng::MeshData curtainMesh(const AlleyLayout& a) {
  eng::MeshData m;
  const float x = a.kickbackX;
  bumpyWall(m, -x, x, 1.0f, a.pitBackWallHeight, a.pitEndZ - 0.6f, 72, 2,
            [](float px, float) { return 0.22f * (0.5f + 0.5f * std::sin(px * 2.6f)); },
            rgb(0x1b1e2c), 0.25f);
  return m;
}

eng::MeshData maskingMesh(const AlleyLayout& a) {
  eng::MeshData m;
  const float w = a.kickbackX + a.kickbackThickness, z = a.deckEndZ - 1.5f;
  build::flatQuad(m, {w, kMaskingBottom, z}, {-2.0f * w, 0, 0},
                  {0, kMaskingTop - kMaskingBottom, 0}, vec4(1.0f));
  // The neighbours' panels show the same sign.
  for (float s : kSides)
    build::flatQuad(m, {neighbourLaneX(a, s) + w, kMaskingBottom, z}, {-2.0f * w, 0, 0},
                    {0, kMaskingTop - kMaskingBottom, 0}, vec4(0.9f, 0.9f, 0.9f, 1.0f));
  // The quads run from +x to -x so that they face the bowler; +x is on the bowler's right, so
  // the lettering must run the other way along them to read forwards.
  for (auto& v : m.vertices) v.uv.x = 1.0f - v.uv.x;
  return m;
}

eng::MeshData maskingSidesMesh(const AlleyLayout& a) {
  eng::MeshData m;
  // Upholstered like the kickbacks below them and edged with a pale trim, so that each panel
  // reads as a solid padded side and its slanting edges against the bright sign step through
  // the trim's middle tone. The hall's lamps light them all round, which the one key light
  // cannot: the shading is laid into the vertex colours (drawn unlit), the faces toward the
  // bowler and the lane lighter toward the top.
  const float t = a.kickbackThickness, trim = 0.14f;
  const float z0 = a.deckStartZ - 1.0f, y0 = a.kickbackHeight;
  const auto shade = [&](std::size_t first, float base, float rise) {
    for (std::size_t i = first; i < m.vertices.size(); ++i) {
      eng::Vertex& v = m.vertices[i];
      const float up = std::clamp((v.position.y - y0) / (kMaskingTop - y0), 0.0f, 1.0f);
      const float facing = v.normal.y > 0.5f ? 1.2f : v.normal.z < -0.5f ? 1.1f : 1.0f;
      v.color = vec4(vec3((base + rise * up) * facing), 1.0f);
    }
  };
  for (float s : kSides) {
    const float x0 = s > 0 ? a.kickbackX : -a.kickbackX - t;
    std::size_t first = m.vertices.size();
    m.append(build::box({x0, y0, z0 + trim}, {x0 + t, kMaskingTop, a.pitEndZ}, vec4(1.0f), 0.25f));
    shade(first, 1.15f, 0.45f);
    // The trim: a cap along the top and a post up the front edge, the fabric's blue made pale.
    first = m.vertices.size();
    m.append(build::box({x0 - 0.04f, kMaskingTop, z0}, {x0 + t + 0.04f, kMaskingTop + 0.16f, a.pitEndZ}, vec4(1.0f), 0.25f));
    m.append(build::box({x0 - 0.04f, y0, z0}, {x0 + t + 0.04f, kMaskingTop, z0 + trim}, vec4(1.0f), 0.25f));
    shade(first, 2.0f, 0.3f);
  }
  return m;
}

eng::MeshData hoodMesh(const AlleyLayout& a) {
  eng::MeshData m;
  const vec3 down(0, -1, 0);
  const float z0 = a.foulLineZ - kHallBehindFoul, z1 = a.pitEndZ, w = std::abs(hallWallX(a, 1.0f));
  rect(m, {-w, kHoodY, z0}, {w, kHoodY, z0}, {w, kHoodY, z1}, {-w, kHoodY, z1}, down, rgb(0x1c2030), 0.1f);
  // Beams along the hall over the lanes' dividers, and across it between the rows of lights:
  // the ceiling falls into coffers instead of a flat dark sheet.
  const vec4 beam = rgb(0x2a3046);
  const float depth = 1.1f;
  for (float side : kSides) {
    const float x = side * (a.kickbackX + a.kickbackThickness * 0.5f), half = 0.35f;
    m.append(build::box({x - half, kHoodY - depth, z0}, {x + half, kHoodY, z1}, beam, 0.1f));
  }
  for (float z = z0 + kLightRowStep - 1.0f; z < z1; z += kLightRowStep)
    m.append(build::box({-w, kHoodY - depth * 0.6f, z - 0.3f}, {w, kHoodY, z + 0.3f}, beam, 0.1f));
  return m;
}

eng::MeshData neighbourMesh(const AlleyLayout& a) {
  eng::MeshData m;
  const float laneW = 2.0f * a.laneHalfWidth, gutterW = a.gutterOuterX - a.gutterInnerX;
  const float start = a.kickbackX + a.kickbackThickness;
  for (float s : kSides) {
    auto span = [&](float from, float to, float z0, float z1, float y, vec4 c) {
      woodRun(m, a, std::min(s * from, s * to), std::max(s * from, s * to), {{z0, z1, c}}, kLaneWoodBoards, y);
    };
    const float laneX = start + gutterW, laneEnd = laneX + laneW;
    span(start, laneX, a.foulLineZ, a.deckEndZ, -0.3f, kGutterDark);
    span(laneEnd, laneEnd + gutterW, a.foulLineZ, a.deckEndZ, -0.3f, kGutterDark);
    span(laneEnd + gutterW, laneEnd + gutterW + a.kickbackThickness, a.foulLineZ - kApproachLength,
         a.deckEndZ, kCappingTop, kSurround);
    span(start, laneEnd + gutterW, a.foulLineZ - kApproachLength, a.foulLineZ, 0.0f,
         rgb(0xd8c7ae));
    span(laneX, laneEnd, a.foulLineZ, a.deckEndZ, 0.0f, vec4(0.9f, 0.9f, 0.9f, 1.0f));
    // The lane's edge above its sunken gutter, which faces our lane: without it the eye sees
    // through the step to whatever lies behind.
    const float edgeX = s * laneX;
    rect(m, {edgeX, -0.3f, a.foulLineZ}, {edgeX, -0.3f, a.deckEndZ}, {edgeX, 0.0f, a.deckEndZ},
         {edgeX, 0.0f, a.foulLineZ}, {-s, 0, 0}, kGutterDark, 0.125f);
  }
  return m;
}

eng::MeshData wallMesh(const AlleyLayout& a) {
  eng::MeshData m;
  const float inner = a.kickbackX + a.kickbackThickness, outer = std::abs(hallWallX(a, 1.0f));
  const float z0 = a.foulLineZ - kHallBehindFoul, z1 = a.pitEndZ;
  const vec4 wall = rgb(0x3c4378), dark = rgb(0x1d2029), trim = rgb(0x262b4a), rail = rgb(0x8a6a4a);
  for (float s : kSides) {
    const float xo = s * outer, xi = s * inner;
    // A darker wainscot below the rail, the panelled wall above it.
    rect(m, {xo, -1.0f, z0}, {xo, -1.0f, z1}, {xo, 4.0f, z1}, {xo, 4.0f, z0}, {-s, 0, 0}, wall * vec4(0.6f, 0.6f, 0.7f, 1.0f), 0.125f);
    rect(m, {xo, 4.0f, z0}, {xo, 4.0f, z1}, {xo, kHoodY, z1}, {xo, kHoodY, z0}, {-s, 0, 0}, wall, 0.125f);
    const float xr0 = std::min(xo, xo - s * 0.25f), xr1 = std::max(xo, xo - s * 0.25f);
    m.append(build::box({xr0, 3.8f, z0}, {xr1, 4.25f, z1}, rail, 0.25f));
    // Pilasters stand out of the wall at even steps, each carrying a sconce.
    for (float z = z0 + kPilasterStep; z < z1; z += kPilasterStep) {
      const float xp0 = std::min(xo, xo - s * 0.6f), xp1 = std::max(xo, xo - s * 0.6f);
      m.append(build::box({xp0, -1.0f, z - 0.8f}, {xp1, kHoodY, z + 0.8f}, trim, 0.125f));
    }
    rect(m, {xi, -3.0f, a.deckEndZ}, {xo, -3.0f, a.deckEndZ}, {xo, -3.0f, z1}, {xi, -3.0f, z1},
         {0, 1, 0}, dark, 0.125f);
    rect(m, {xi, -3.0f, z1}, {xo, -3.0f, z1}, {xo, kMaskingBottom, z1}, {xi, kMaskingBottom, z1},
         {0, 0, -1}, dark, 0.125f);
  }
  rect(m, {-outer, kMaskingTop, z1}, {outer, kMaskingTop, z1}, {outer, kHoodY, z1},
       {-outer, kHoodY, z1}, {0, 0, -1}, wall * vec4(0.7f, 0.7f, 0.75f, 1.0f), 0.125f);
  return m;
}

}  // namespace content
