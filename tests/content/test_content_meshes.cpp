// The procedural meshes: well-formed triangles, outward faces, and the alley's layout.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "content/Alley.h"
#include "content/AlleyMeshes.h"
#include "content/Catalogue.h"
#include "content/MeshBuild.h"
#include "content/PropMeshes.h"
#include "engine/core/Log.h"

using namespace content;

namespace {

// Checks meshes by walking their vertices and triangles: bounding corners are compared with the
// alley layout, and face directions with the normals or with the solid's centre. The meshes come
// from the shared catalogue, while the layout tests build their own from small JSON files or
// changed profiles. The triangle walk reads indices unchecked, so the test that covers every mesh
// asserts that they are in range first.
glm::vec3 lo(const eng::MeshData& m) {
  // Starts far outside any mesh so the first vertex replaces it. Each axis is reduced separately,
  // so the result is a corner of the bounding box and need not be a vertex.
  glm::vec3 r(1e9f);
  for (const auto& v : m.vertices) r = glm::min(r, v.position);
  return r;
}
glm::vec3 hi(const eng::MeshData& m) {
  glm::vec3 r(-1e9f);
  for (const auto& v : m.vertices) r = glm::max(r, v.position);
  return r;
}

// Calls f(a, b, c, faceNormal) for every triangle.
template <class F>
void eachTriangle(const eng::MeshData& m, F f) {
  // The bound ignores an incomplete triple at the end; the well-formedness test checks separately
  // that there is none.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& c = m.vertices[m.indices[i + 2]];
    // Left unnormalised: its length is twice the triangle's area, so a collapsed triangle gives
    // zero, and its direction follows counter-clockwise winding.
    f(a, b, c, glm::cross(b.position - a.position, c.position - a.position));
  }
}

}  // namespace

TEST(ContentMeshes, EveryCatalogueMeshIsWellFormedAndWoundWithItsNormals) {
  for (std::string_view name : meshNames()) {
    SCOPED_TRACE(std::string(name));
    const eng::MeshData& m = mesh(name);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Must come before eachTriangle, which would read past the vertices on a bad index.
    for (auto i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (const auto& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
    // Counted and reported once per mesh, so one wrongly wound mesh does not print a failure for
    // each triangle.
    int bad = 0, degenerate = 0;
    eachTriangle(m, [&](const eng::Vertex& a, const eng::Vertex& b, const eng::Vertex& c, glm::vec3 face) {
      if (glm::length(face) < 1e-9f) {
        ++degenerate;
        return;
      }
      // Counter-clockwise front faces must face the way the vertex normals say.
      if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++bad;
    });
    EXPECT_EQ(degenerate, 0);
    EXPECT_EQ(bad, 0);
  }
}

TEST(ContentMeshes, PinAndBallFaceOutward) {
  int inward = 0;
  eachTriangle(mesh("ball"), [&](const eng::Vertex& a, const eng::Vertex& b, const eng::Vertex& c, glm::vec3 face) {
    // The ball is centred on the origin, so the triangle's centre is also its outward direction.
    if (glm::dot(face, (a.position + b.position + c.position) / 3.0f) <= 0.0f) ++inward;
  });
  eachTriangle(mesh("pin"), [&](const eng::Vertex& a, const eng::Vertex& b, const eng::Vertex& c, glm::vec3 face) {
    const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
    // The base cap faces down; every other face points away from the axis.
    const bool base = std::max({a.position.y, b.position.y, c.position.y}) < 1e-6f;
    // Subtracting the axis point at the same height leaves only the horizontal part, so a sloping
    // face is judged by whether it points away from the axis.
    if (base ? face.y >= 0.0f : glm::dot(face, centre - glm::vec3(0.0f, centre.y, 0.0f)) <= 0.0f) ++inward;
  });
  EXPECT_EQ(inward, 0);
}

TEST(ContentMeshes, PinMatchesItsProfileAndStandsOnItsBase) {
  const AlleyLayout& a = alley();
  const eng::MeshData& pin = mesh("pin");
  float maxR = 0.0f;
  // The pin stands along y, so its radius is the distance in x and z.
  for (const auto& v : pin.vertices) maxR = std::max(maxR, glm::length(glm::vec2(v.position.x, v.position.z)));
  EXPECT_NEAR(lo(pin).y, 0.0f, 1e-6f);
  // Profile points hold height in x and radius in y, which makes the last point's x the top of the
  // pin.
  EXPECT_NEAR(hi(pin).y, a.pinProfile.back().x, 1e-5f);
  EXPECT_NEAR(hi(pin).y, 3.53f, 1e-4f);
  EXPECT_NEAR(maxR, 0.56f, 1e-4f);
  const PinShape s = pinShape(a);
  EXPECT_NEAR(s.height, 3.53f, 1e-5f);
  EXPECT_NEAR(s.maxRadius, 0.56f, 1e-6f);
  EXPECT_NEAR(s.maxRadiusY, 1.06f, 1e-6f);
  // The limits lie below half the height, 1.765, because the wide belly is low on the pin.
  EXPECT_GT(s.centerOfMassY, 1.2f);
  EXPECT_LT(s.centerOfMassY, 1.5f);
}

TEST(ContentMeshes, PinNeckStripesAreRedAndTheBodyWhite) {
  const AlleyLayout& a = alley();
  ASSERT_EQ(a.pinNeckStripes.size(), 2u);
  int red = 0;
  eachTriangle(mesh("pin"), [&](const eng::Vertex& p, const eng::Vertex& q, const eng::Vertex& r, glm::vec3) {
    // Averaging the corners makes a triangle that blends from red to white match neither colour,
    // so the stripe edges must be sharp. The mean height decides which side of an edge a triangle
    // belongs to.
    const glm::vec4 colour = (p.color + q.color + r.color) / 3.0f;
    const float y = (p.position.y + q.position.y + r.position.y) / 3.0f;
    bool inside = false;
    for (const auto& s : a.pinNeckStripes) inside |= y > s.x && y < s.y;
    const bool reddish = colour.r > 0.6f && colour.g < 0.3f;
    const bool white = colour.r > 0.9f && colour.g > 0.9f && colour.b > 0.9f;
    EXPECT_TRUE(inside ? reddish : white) << "at y " << y;
    red += reddish;
  });
  // One ring of quads round the pin is 2 * kPinSegments triangles, so the red must cover more than
  // a single ring.
  EXPECT_GT(red, 2 * kPinSegments);
}

TEST(ContentMeshes, CentreOfMassOfSimpleSolids) {
  struct Case {
    std::vector<glm::vec2> profile;
    float expected;
  };
  // Cylinder: half its height. Cone standing on its base: a quarter of its height.
  const Case cases[] = {{{{0.0f, 1.0f}, {2.0f, 1.0f}}, 1.0f}, {{{0.0f, 1.0f}, {3.0f, 0.0f}}, 0.75f}};
  for (const Case& c : cases) {
    AlleyLayout a;
    // Only the profile is replaced; its points are height, then radius, so the second case narrows
    // from 1 at the base to 0 at height 3.
    a.pinProfile = c.profile;
    EXPECT_NEAR(pinShape(a).centerOfMassY, c.expected, 1e-3f);
  }
}

TEST(ContentMeshes, BallUvsMatchTheEquirectangularMapping) {
  const eng::MeshData& ball = mesh("ball");
  for (const auto& v : ball.vertices) {
    ASSERT_NEAR(glm::length(v.position), 1.0f, 1e-5f);
    // Compares directions, not UVs, because many u values share one point at a pole and both ends
    // of u share the seam.
    ASSERT_LT(glm::length(build::equirectDirection(v.uv.x, v.uv.y) - v.position), 1e-4f);
  }
}

TEST(ContentMeshes, LaneSpansTheLayoutWithThirtyNineBoardsAndSevenArrows) {
  const AlleyLayout& a = alley();
  const eng::MeshData& lane = mesh("lane");
  EXPECT_NEAR(lo(lane).x, -a.laneHalfWidth, 1e-4f);
  EXPECT_NEAR(hi(lane).x, a.laneHalfWidth, 1e-4f);
  EXPECT_NEAR(hi(lane).z, a.deckStartZ, 1e-4f);
  // The mesh starts before the foul line, since it includes the approach.
  EXPECT_NEAR(lo(lane).z, a.foulLineZ - kApproachLength, 1e-4f);
  EXPECT_NEAR(lo(lane).y, 0.0f, 1e-6f);
  EXPECT_LE(hi(lane).y, kDecalLift + 1e-6f);

  // Collects the distinct x positions of vertices at exactly y = 0, which leaves out the raised
  // markings. Rounding to thousandths merges edges that differ only by float error, and 39 boards
  // side by side have 40 edges.
  std::set<long> edges;
  for (const auto& v : lane.vertices)
    if (v.position.y == 0.0f) edges.insert(std::lround(v.position.x * 1000.0f));
  EXPECT_EQ(edges.size(), 40u);  // 39 boards
  EXPECT_EQ(a.boardCount(), 39);

  int arrows = 0;
  eachTriangle(lane, [&](const eng::Vertex& p, const eng::Vertex& q, const eng::Vertex& r, glm::vec3) {
    const float zs = std::max({p.position.z, q.position.z, r.position.z}) -
                     std::min({p.position.z, q.position.z, r.position.z});
    // An arrow is recognised as a raised triangle more than 1 unit long in z, which assumes one
    // triangle per arrow and shorter pieces for the other markings.
    if (p.position.y > 0.0f && zs > 1.0f) {
      ++arrows;
      EXPECT_NEAR(p.position.z - a.foulLineZ, 15.0f, 2.0f);
    }
  });
  EXPECT_EQ(arrows, 7);
}

TEST(ContentMeshes, GuttersAndPitFollowTheLayout) {
  const AlleyLayout& a = alley();
  const eng::MeshData& g = mesh("gutters");
  for (const auto& v : g.vertices) {
    // The absolute value checks the left and right gutters with one pair of limits.
    ASSERT_GE(std::abs(v.position.x), a.gutterInnerX - 1e-4f);
    ASSERT_LE(std::abs(v.position.x), a.gutterOuterX + 1e-4f);
  }
  EXPECT_NEAR(lo(g).y, -a.gutterDepth, 1e-3f);
  EXPECT_NEAR(hi(g).y, 0.0f, 1e-4f);
  EXPECT_NEAR(lo(mesh("pit")).y, -a.pitDepth, 1e-4f);
  EXPECT_NEAR(hi(mesh("pit")).z, a.pitEndZ, 1e-4f);
  EXPECT_NEAR(lo(mesh("deck")).z, a.deckStartZ, 1e-4f);
  EXPECT_NEAR(hi(mesh("deck")).z, a.deckEndZ, 1e-4f);
  EXPECT_NEAR(lo(mesh("kickbacks")).x, -a.kickbackX - a.kickbackThickness, 1e-4f);
}

TEST(ContentAlley, ReadsTheLayoutFromTheFileAndFallsBackWhenItCannot) {
  const std::string path = std::string(ZK_BINARY_DIR) + "/test_content_alley.json";
  {
    // The enclosing block closes the stream, so the text is on disk before the layout is loaded.
    std::ofstream out(path);
    out << R"({"lane": {"halfWidth": 3.0, "boardWidth": 0.2, "foulLineZ": -2.0},
              "deck": {"startZ": 50.0, "endZ": 60.0},
              "pins": {"profile": [[0.0, 0.3], [2.0, 0.5], [4.0, 0.0]], "neckStripes": []}})";
  }
  const AlleyLayout custom = loadAlleyLayout(path);
  // The width is twice the half width: 2 * 3.0 / 0.2 = 30 boards.
  EXPECT_EQ(custom.boardCount(), 30);
  const eng::MeshData lane = laneMesh(custom);
  EXPECT_NEAR(hi(lane).x, 3.0f, 1e-4f);
  EXPECT_NEAR(hi(lane).z, 50.0f, 1e-4f);
  EXPECT_NEAR(hi(pinMesh(custom)).y, 4.0f, 1e-5f);
  EXPECT_NEAR(custom.gutterOuterX, 7.06f, 1e-6f);  // absent keys keep their defaults

  // One capture covers the three failing loads below, so each is recognised by its own message.
  eng::LogCapture log;
  const AlleyLayout missing = loadAlleyLayout(path + ".missing");
  EXPECT_TRUE(log.contains("cannot open"));
  EXPECT_NEAR(missing.laneHalfWidth, 4.88f, 1e-6f);
  EXPECT_FALSE(missing.pinProfile.empty());
  {
    // Opening the file again empties it, so nothing of the earlier valid layout remains.
    std::ofstream out(path);
    out << "{ not json";
  }
  EXPECT_NEAR(loadAlleyLayout(path).deckStartZ, 98.5f, 1e-6f);
  EXPECT_TRUE(log.contains("not valid JSON"));
  {
    std::ofstream out(path);
    // Valid JSON with unusable values: a word for a number, and a profile whose heights fall from
    // 1.0 to 0.5. Each falls back to its default, which for the profile is 18 points.
    out << R"({"lane": {"halfWidth": "wide"}, "pins": {"profile": [[1.0, 0.2], [0.5, 0.1]]}})";
  }
  const AlleyLayout wrong = loadAlleyLayout(path);
  EXPECT_NEAR(wrong.laneHalfWidth, 4.88f, 1e-6f);
  EXPECT_EQ(wrong.pinProfile.size(), 18u);
  EXPECT_TRUE(log.contains("lane.halfWidth"));
}

TEST(ContentAlley, PinSpotsFormTheRack) {
  const auto spots = alley().pinSpots();
  ASSERT_EQ(spots.size(), 10u);
  EXPECT_EQ(spots[0], glm::vec2(0.0f, 100.0f));
  // Spots hold x and z. The last one ends the back row of four, one and a half spacings from the
  // centre at x = 4.23, and three rows behind the head pin at z = 107.32.
  EXPECT_NEAR(spots[9].x, 2.82f * 1.5f, 1e-5f);
  EXPECT_NEAR(spots[9].y, 100.0f + 3 * 2.44f, 1e-4f);
}
