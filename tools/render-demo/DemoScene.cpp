// DemoScene: procedural meshes and textures of the demo alley, and its frame.
#include "tools/render-demo/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraMath.h"
#include "engine/render/TextureGen.h"

namespace eng::demo {
namespace {

constexpr int kShadowLayer = 4;  // the ball's blob shadow: never in the reflection
// Size of the block allocated in the constructor; an index used for a new material has to stay
// below it.
constexpr int kMaterialCount = 8;

// A flat grid on y = 0 from (-halfW, 0, z0) to (halfW, 0, z1), uv in texture repeats.
MeshData gridPlane(float halfW, float z0, float z1, int nx, int nz, glm::vec2 uvRepeat) {
  // Only position and uv are filled in; normal and colour keep what Vertex starts with. Both
  // counts must be at least 1, as they are divisors.
  MeshData m;
  for (int j = 0; j <= nz; ++j) {
    for (int i = 0; i <= nx; ++i) {
      Vertex v;
      const float u = static_cast<float>(i) / nx, w = static_cast<float>(j) / nz;
      v.position = {-halfW + 2.0f * halfW * u, 0.0f, z0 + (z1 - z0) * w};
      v.uv = {u * uvRepeat.x, w * uvRepeat.y};
      m.vertices.push_back(v);
    }
  }
  for (int j = 0; j < nz; ++j) {
    for (int i = 0; i < nx; ++i) {
      // Vertices lie row by row, nx + 1 to a row. With nx = 2, the cell i = 1, j = 1 has a = 4, b
      // = 5, c = 7 and d = 8.
      const auto a = static_cast<std::uint32_t>(j * (nx + 1) + i);
      const auto b = a + 1, c = a + static_cast<std::uint32_t>(nx + 1), d = c + 1;
      // With z1 above z0 this order runs counter-clockwise seen from above, so the triangles face
      // +y.
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  }
  return m;
}

// A solid of revolution around +y from (radius, height) pairs listed bottom to top.
MeshData lathe(const std::vector<glm::vec2>& profile, int segments) {
  MeshData m;
  const int rows = static_cast<int>(profile.size());
  for (int r = 0; r < rows; ++r) {
    // The end rows have one neighbour only, so the index is clamped and their slope comes from a
    // single step of the profile.
    const glm::vec2 prev = profile[std::max(r - 1, 0)], next = profile[std::min(r + 1, rows - 1)];
    const glm::vec2 slope = next - prev;
    // Turns the slope a quarter to point outward: a vertical wall with slope (0, 1) gets (1, 0).
    // It relies on the bottom-to-top order, and the two neighbours must differ or there is no
    // length to normalise.
    const glm::vec2 n2 = glm::normalize(glm::vec2(slope.y, -slope.x));
    // The last column repeats the first one's position with u = 1 instead of 0. Sharing those
    // vertices would squeeze the whole texture backwards into the final segment.
    for (int s = 0; s <= segments; ++s) {
      const float a = glm::two_pi<float>() * s / segments;
      const float c = std::cos(a), sn = std::sin(a);
      Vertex v;
      v.position = {profile[r].x * c, profile[r].y, profile[r].x * sn};
      v.normal = glm::normalize(glm::vec3(n2.x * c, n2.y, n2.x * sn));
      // v falls from 1 at height 0 to 0 at the last row, so the profile has to end at a height
      // other than 0.
      v.uv = {static_cast<float>(s) / segments, 1.0f - profile[r].y / profile.back().y};
      m.vertices.push_back(v);
    }
  }
  for (int r = 0; r + 1 < rows; ++r) {
    for (int s = 0; s < segments; ++s) {
      const auto a = static_cast<std::uint32_t>(r * (segments + 1) + s);
      const auto b = a + 1, c = a + static_cast<std::uint32_t>(segments + 1), d = c + 1;
      // Counter-clockwise seen from outside, again given a profile listed bottom to top.
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  }
  return m;
}

MeshData sphere(float radius, int segments) {
  std::vector<glm::vec2> profile;
  // At least two rings, so that a row at the equator exists even for a tiny segment count.
  const int rings = std::max(segments / 2, 2);
  for (int i = 0; i <= rings; ++i) {
    const float a = glm::pi<float>() * (static_cast<float>(i) / rings - 0.5f);
    // Heights run from 0 to twice the radius, because lathe divides by the last height to get v.
    // The small offset keeps the pole rings at a positive radius even where the cosine rounds to
    // just below zero.
    profile.push_back({radius * std::cos(a) + 1e-4f, radius * (std::sin(a) + 1.0f)});
  }
  MeshData m = lathe(profile, segments);
  for (auto& v : m.vertices) {
    // Moves the centre to the origin, so that the ball turns about its middle. This must come
    // before the next line, which takes the direction from the centre as the exact normal in place
    // of lathe's estimate.
    v.position.y -= radius;
    v.normal = glm::normalize(v.position);
  }
  return m;
}

// A pin of the alley's proportions, stood on y = 0.
MeshData pinMesh(int segments) {
  // The stripes below are found by height, so the rows at 2.35 and 2.55 must stay in this list or
  // the matching numbers must change with them.
  const std::vector<glm::vec2> profile = {
      {0.0f, 0.0f},   {0.24f, 0.0f},  {0.40f, 0.35f}, {0.54f, 0.80f}, {0.56f, 1.06f},
      {0.52f, 1.45f}, {0.38f, 1.90f}, {0.22f, 2.35f}, {0.21f, 2.55f}, {0.27f, 2.85f},
      {0.30f, 3.10f}, {0.26f, 3.35f}, {0.14f, 3.50f}, {0.0f, 3.53f}};
  MeshData m = lathe(profile, segments);
  // Two red neck stripes, painted into the vertex colours.
  for (auto& v : m.vertices)
    if (std::fabs(v.position.y - 2.35f) < 0.05f || std::fabs(v.position.y - 2.55f) < 0.05f)
      v.color = {0.85f, 0.08f, 0.08f, 1.0f};
  return m;
}

// Maple boards with grain lines; deterministic.
Image woodImage(int w, int h) {
  Image img(w, h);
  const int boards = 8;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // With w = 256 each board is 32 pixels wide: x = 100 gives 800 / 256 = board 3.
      const int board = x * boards / w;
      // One constant shift per board, at most 0.06 either way, makes neighbours differ without a
      // random generator.
      const float tone = 0.06f * std::sin(board * 12.9898f);
      // Grain runs along the boards (down the lane), wavering slowly.
      const float grain = 0.035f * std::sin(x * 0.9f + std::sin(y * 0.02f + board) * 3.0f) +
                          0.02f * std::sin(x * 2.3f + y * 0.01f + board * 3.1f);
      // The remainder grows by 8 per pixel, so one column per board falls below 8: for w = 256
      // these are x = 0, 32, 64 and so on.
      const bool seam = (x * boards) % w < boards;
      const float k = seam ? 0.72f : 1.0f;
      img.set(x, y, {(0.86f + tone + grain) * k, (0.64f + tone + grain * 0.8f) * k,
                     (0.40f + tone * 0.6f + grain * 0.5f) * k, 1.0f});
    }
  }
  return img;
}

// The ball's swirl texture.
Image ballImage(int size) {
  // Twice as wide as tall, since u goes a full turn around the sphere while v covers half a turn
  // from pole to pole.
  Image img(size, size / 2);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const float u = static_cast<float>(x) / img.width, v = static_cast<float>(y) / img.height;
      // Scaled from -1..1 to 0..1, which keeps each channel within its range, such as blue from
      // 0.65 to 0.90.
      const float swirl = 0.5f + 0.5f * std::sin(u * 25.0f + std::sin(v * 9.0f) * 3.0f);
      img.set(x, y, {0.10f + 0.25f * swirl, 0.20f + 0.15f * swirl, 0.65f + 0.25f * swirl, 1.0f});
    }
  }
  return img;
}

// Row r holds r + 1 pins, so it starts at index r(r + 1) / 2. Index 4 stops at row 2, which starts
// at 3, giving j = 1: the middle of three, at x = 0 and z = 34.88.
glm::vec3 pinPosition(int index) {
  int row = 0;
  while ((row + 1) * (row + 2) / 2 <= index) ++row;
  const int j = index - row * (row + 1) / 2;
  return {2.82f * (j - row * 0.5f), 0.0f, 30.0f + 2.44f * row};
}

}  // namespace

// The scene keeps a reference to the renderer and uses it again in the destructor, so the renderer
// has to outlive it.
DemoScene::DemoScene(Renderer& renderer, DemoDetail detail)
    : renderer_(renderer),
      detail_(detail),
      materials_(new Material[kMaterialCount]),
      reflection_(renderer) {
  const TextureId wood =
      addTexture(woodImage(256, 512), {TextureFilter::Linear, TextureWrap::Repeat, true});
  const TextureId ballTex =
      addTexture(ballImage(256), {TextureFilter::Linear, TextureWrap::Repeat, true});
  const TextureId dot = addTexture(makeSoftDotImage(64), {});
  roundedTex_ = addTexture(makeRoundedRectImage(64, 64, 20), {});

  lane_ = &materials_[0];
  lane_->shader = ShaderKind::LaneReflective;
  lane_->mainTexture = wood;
  lane_->specular = 0.6f;
  lane_->gloss = 0.8f;
  lane_->reflectionStrength = 0.4f;
  Material& pin = materials_[1];
  pin.color = {0.97f, 0.96f, 0.93f, 1.0f};
  pin.specular = 0.5f;
  pin.gloss = 0.7f;
  Material& ball = materials_[2];
  ball.mainTexture = ballTex;
  ball.specular = 0.9f;
  ball.gloss = 0.9f;
  Material& gutter = materials_[3];
  gutter.color = {0.25f, 0.26f, 0.30f, 1.0f};
  gutter.specular = 0.1f;
  Material& shadow = materials_[4];
  shadow.shader = ShaderKind::UnlitTransparent;
  shadow.blend = BlendMode::Alpha;
  shadow.mainTexture = dot;
  shadow.color = {0.0f, 0.0f, 0.0f, 0.55f};
  // Blended surfaces leave the depth buffer alone, so their see-through pixels do not hide what is
  // drawn behind them later.
  shadow.depthWrite = false;
  trail_ = &materials_[5];
  trail_->shader = ShaderKind::UnlitTransparent;
  trail_->blend = BlendMode::Alpha;
  trail_->color = {1.0f, 1.0f, 1.0f, 0.75f};
  trail_->depthWrite = false;
  sparks_ = &materials_[6];
  sparks_->shader = ShaderKind::UnlitTransparent;
  sparks_->blend = BlendMode::Additive;
  sparks_->mainTexture = dot;
  sparks_->depthWrite = false;

  const MeshId laneMesh = addMesh(gridPlane(4.88f, -10.0f, 40.0f, 8, 40, {1.0f, 4.0f}));
  const MeshId gutterMesh = addMesh(gridPlane(1.09f, -10.0f, 40.0f, 2, 20, {1.0f, 1.0f}));
  const MeshId pinM = addMesh(pinMesh(detail.pinSegments));
  const MeshId ballM = addMesh(sphere(1.0f, detail.sphereSegments));
  const MeshId blob = addMesh(gridPlane(1.3f, -1.3f, 1.3f, 1, 1, {1.0f, 1.0f}));

  items_.push_back({laneMesh, lane_, glm::mat4(1.0f), 0});
  // 5.97 is the lane's half width 4.88 plus the gutter's 1.09, so the edges line up; changing
  // either mesh means changing this offset.
  for (float side : {-1.0f, 1.0f})
    items_.push_back({gutterMesh, &gutter,
                      glm::translate(glm::mat4(1.0f), {side * 5.97f, -0.3f, 0.0f}), 0});
  for (int i = 0; i < 10; ++i)
    items_.push_back({pinM, &pin, glm::translate(glm::mat4(1.0f), pinPosition(i)), 0});
  // Taken before the push, so it is the index of the ball's item. An index stays valid when the
  // vector grows, where a pointer might not.
  ballItem_ = items_.size();
  items_.push_back({ballM, &ball, glm::mat4(1.0f), 0});
  shadowItem_ = items_.size();
  items_.push_back({blob, &shadow, glm::mat4(1.0f), kShadowLayer});

  lighting_.keyDirection = {-0.4f, -1.0f, 0.6f};
  lighting_.keyColor = {0.95f, 0.92f, 0.85f};
  lighting_.ambient = {0.38f, 0.40f, 0.46f};

  ParticleSettings ps;
  ps.duration = 2.0f;
  ps.looping = true;
  ps.bursts = {{0.0f, 120}};
  // The longest life, 1.6, is shorter than the duration of 2.0, so one burst can fade out before
  // the next loop.
  ps.lifetime = {0.8f, 1.6f};
  ps.startSpeed = {6.0f, 14.0f};
  ps.startSize = {0.35f, 0.8f};
  ps.startColor = {{1.0f, 0.85f, 0.30f, 1.0f}, {1.0f, 0.45f, 0.15f, 1.0f}};
  ps.gravity = {0.0f, -18.0f, 0.0f};
  ps.coneAngleDegrees = 50.0f;
  ps.colorOverLife.keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
  ps.sizeOverLife.keys = {{0.0f, 1.0f}, {1.0f, 0.3f}};
  burst_ = ParticleSystem(ps, 7);
  // Set after the assignment above, which replaces the whole object, transform included.
  burst_.transform = glm::translate(glm::mat4(1.0f), {0.0f, 4.0f, 33.0f});
  burst_.restart();
}

// Releases through the renderer each id that addMesh and addTexture recorded.
DemoScene::~DemoScene() {
  reflection_.release();
  for (MeshId m : meshes_) renderer_.destroyMesh(m);
  for (TextureId t : textures_) renderer_.destroyTexture(t);
}

MeshId DemoScene::addMesh(const MeshData& mesh) {
  meshes_.push_back(renderer_.createMesh(mesh));
  // Counts each uploaded mesh once, however many items draw it: the ten pins add the triangles of
  // one pin.
  sceneTriangles_ += static_cast<int>(mesh.indices.size() / 3);
  return meshes_.back();
}

// Textures made here are recorded for the destructor, so callers just keep the id and must not
// destroy it.
TextureId DemoScene::addTexture(const Image& image, const TextureParams& params) {
  textures_.push_back(renderer_.createTexture(image, params));
  return textures_.back();
}

// Ball, trail and camera follow from `seconds` alone, so any moment can be set directly. The
// particles depend on the sum of the dt values passed so far.
void DemoScene::update(float seconds, float dt) {
  time_ = seconds;
  // The ball curves down the lane and rolls; the camera trails it.
  const float z = std::fmod(seconds * 6.0f, 26.0f) - 2.0f;
  // z runs from -2 to 24 and starts over every 26 / 6 = 4.33 seconds: at 5 seconds, fmod(30, 26) -
  // 2 = 2 and x is about 0.52.
  const float x = 2.2f * std::sin(z * 0.12f);
  const glm::vec3 ballPos(x, 1.0f, z);
  // The ball has radius 1, so travelling z units turns it by z radians and it rolls without
  // sliding. Rotation applies first, about the ball's own centre, then the translation.
  items_[ballItem_].model = glm::rotate(glm::translate(glm::mat4(1.0f), ballPos), z, {1, 0, 0});
  // Kept as a separate item so that it does not roll with the ball, and lifted by 0.02 to avoid
  // flickering against the lane.
  items_[shadowItem_].model = glm::translate(glm::mat4(1.0f), {x + 0.35f, 0.02f, z - 0.35f});

  // The trail is recomputed from the ball's curve, not remembered: 17 points 0.75 apart, from 12
  // units behind up to the ball's own z. Both sine formulas must stay the same or the trail leaves
  // the ball's path.
  trailPoints_.clear();
  for (int i = 0; i <= 16; ++i) {
    const float tz = z - 12.0f + i * 0.75f;
    trailPoints_.push_back({2.2f * std::sin(tz * 0.12f), 0.04f, tz});
  }
  // A shadow streak of a pin lying on the deck.
  shadowPoints_ = {{-3.0f, 0.03f, 36.5f}, {-0.8f, 0.03f, 37.5f}};

  // Following only part of x makes the camera sway less than the ball.
  const glm::vec3 eye(x * 0.4f, 6.5f, z - 11.0f);
  camera_.view = glm::lookAt(eye, {x * 0.2f, 1.0f, z + 14.0f}, {0.0f, 1.0f, 0.0f});
  camera_.position = eye;
  burst_.simulate(dt);
}

void DemoScene::buildUI(const PixelRect& vp) {
  // The list is rebuilt for each frame, so the layout follows the viewport size. Coordinates are
  // pixels, with y growing upward.
  ui_.clear();
  const float w = static_cast<float>(vp.w), h = static_cast<float>(vp.h);
  const float m = w * 0.04f;
  // Score panel: rounded, dark glass, with a gradient title strip.
  ui_.setTexture(roundedTex_);
  // The size 64 and border 20 repeat the arguments that made the rounded texture and have to
  // change together with them.
  ui_.nineSlice({{m, h - h * 0.16f}, {w - m, h - m}}, {64.0f, 64.0f}, 20.0f,
                {0.05f, 0.07f, 0.12f, 0.78f});
  ui_.setTexture(0);
  ui_.quad({{m * 2.0f, h - m * 2.2f}, {w - m * 2.0f, h - m * 1.6f}}, UVRect{},
           CornerColors{{{0.95f, 0.35f, 0.15f, 1.0f},
                         {0.95f, 0.75f, 0.15f, 1.0f},
                         {0.95f, 0.75f, 0.15f, 1.0f},
                         {0.95f, 0.35f, 0.15f, 1.0f}}});
  // Frame boxes of a score sheet.
  const int cols = 10;
  // The boxes share the width between the same 2m margins as the title strip.
  const float bw = (w - m * 4.0f) / cols;
  for (int i = 0; i < cols; ++i) {
    const float x0 = m * 2.0f + i * bw;
    ui_.quad({{x0 + 2.0f, h - h * 0.14f}, {x0 + bw - 2.0f, h - m * 2.6f}},
             {0.92f, 0.93f, 0.96f, 0.9f});
  }
  // Rows of glyph-sized quads along the bottom, standing in for the HUD's text.
  const int n = std::max(detail_.uiQuads, 0);
  const int perRow = 30;
  // Thirty cells fill the width between the margins; each quad takes the middle 70% of its cell.
  const float glyph = (w - m * 2.0f) / perRow;
  for (int i = 0; i < n; ++i) {
    // Integer division picks the row, so i = 37 lands in column 7 of row 1, and further rows stack
    // upward.
    const float x0 = m + (i % perRow) * glyph, y0 = m + (i / perRow) * glyph * 1.6f;
    const float t = static_cast<float>(i % perRow) / (perRow - 1);
    ui_.quad({{x0 + glyph * 0.15f, y0}, {x0 + glyph * 0.85f, y0 + glyph * 1.2f}},
             {0.75f + 0.25f * t, 0.9f, 1.0f - 0.25f * t, 0.9f});
  }
  // A round pause button.
  ui_.setTexture(roundedTex_);
  ui_.nineSlice({{w - m - 64.0f, h * 0.78f}, {w - m, h * 0.78f + 64.0f}}, {64.0f, 64.0f}, 20.0f,
                {1.0f, 1.0f, 1.0f, 0.85f});
}

// Needs an earlier update(), which sets the view matrix, the trail and the shadow points.
void DemoScene::render(const PixelRect& viewport) {
  // The height is raised to at least 1, so an empty viewport does not divide by zero.
  camera_.projection = cam::perspective(
      55.0f, static_cast<float>(viewport.w) / std::max(viewport.h, 1), 0.3f, 300.0f);
  camera_.viewport = viewport;
  camera_.clear = ClearMode::Skybox;
  camera_.sky = {{0.16f, 0.22f, 0.45f}, {0.80f, 0.62f, 0.55f}, {0.20f, 0.12f, 0.10f}, 0.55f};

  // The materials that show the reflection. This pass comes before the main view, which draws the
  // lane with its result.
  Material* surface[] = {lane_};
  reflection_.render(camera_, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, items_, lighting_, surface);
  renderer_.renderView(camera_, items_, lighting_);

  const Polyline lines[] = {{trailPoints_, 0.35f, {0.55f, 0.85f, 1.0f, 0.7f}},
                            {shadowPoints_, 0.5f, {0.0f, 0.0f, 0.0f, 0.5f}}};
  // Lines and particles blend over the finished view, so they follow renderView.
  renderer_.drawLines(camera_, lines, *trail_);
  renderer_.drawParticles(camera_, burst_, *sparks_);

  buildUI(viewport);
  renderer_.drawUI({viewport, 0}, ui_.vertices(), ui_.batches());
}

}  // namespace eng::demo
