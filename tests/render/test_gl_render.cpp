// The GL backend drawing for real into an offscreen window: colours where they should be (read
// back and copied out), the mirrored lane (and layer 4 kept out of it), winding inversion,
// lines, UI blending and scissors, and steady frames that allocate nothing. Skipped when no GL
// context exists.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/CameraMath.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PlanarReflection.h"
#include "engine/render/UIQuads.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/window/Window.h"

using namespace eng;

namespace {

constexpr int kSize = 160;

// A square in the plane z = 0 (facing +z), or y = 0 (facing +y) when `floor`.
MeshData square(float half, bool floor) {
  MeshData m;
  const glm::vec2 c[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  for (const auto& p : c) {
    Vertex v;
    v.position = floor ? glm::vec3(p.x, 0.0f, -p.y) : glm::vec3(p.x, p.y, 0.0f);
    v.normal = floor ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    v.uv = (p / half + 1.0f) * 0.5f;
    m.vertices.push_back(v);
  }
  m.indices = {0, 1, 2, 0, 2, 3};
  return m;
}

MeshData cube(float half) {
  MeshData m;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      MeshData face = square(half, false);
      glm::mat4 r(1.0f);
      if (axis == 0) r = glm::rotate(r, glm::radians(90.0f * sign), {0, 1, 0});
      if (axis == 1) r = glm::rotate(r, glm::radians(-90.0f * sign), {1, 0, 0});
      if (axis == 2 && sign < 0) r = glm::rotate(r, glm::radians(180.0f), {0, 1, 0});
      for (auto& v : face.vertices) {
        v.position = glm::vec3(r * glm::vec4(v.position + glm::vec3(0, 0, half), 1.0f));
        v.normal = glm::vec3(r * glm::vec4(v.normal, 0.0f));
      }
      m.append(face);
    }
  }
  return m;
}

glm::vec4 pixel(const Image& img, int x, int yFromTop) { return img.get(x, yFromTop); }

bool reddish(const glm::vec4& c) { return c.r > 0.45f && c.g < 0.25f && c.b < 0.25f; }
// A glossy lane seen at a slant mirrors only part of what stands on it over its grey wood.
bool mirroredRed(const glm::vec4& c) { return c.r > c.g + 0.12f && c.r > c.b + 0.12f; }
bool mirroredGreen(const glm::vec4& c) { return c.g > c.r + 0.12f && c.g > c.b + 0.12f; }

// A grey glossy lane, and a camera above it at one end looking along it onto a black clear.
Material laneMaterial() {
  Material lane;
  lane.shader = ShaderKind::LaneReflective;
  lane.color = {0.2f, 0.2f, 0.2f, 1};
  lane.reflectionStrength = 0.9f;
  return lane;
}

Material unlit(glm::vec4 colour) {
  Material m;
  m.shader = ShaderKind::Unlit;
  m.color = colour;
  return m;
}

CameraView laneCamera() {
  CameraView camera;
  camera.position = {0, 4, -6};
  camera.view = glm::lookAt(camera.position, glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
  camera.projection = cam::perspective(60.0f, 1.0f, 0.3f, 100.0f);
  camera.clear = ClearMode::SolidColor;
  camera.background = {0, 0, 0, 1};
  return camera;
}

int countPixels(const Image& img, bool (*test)(const glm::vec4&)) {
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) n += test(img.get(x, y)) ? 1 : 0;
  return n;
}

CameraView frontCamera() {
  CameraView c;
  c.position = {0, 0, 5};
  c.view = glm::lookAt(c.position, glm::vec3(0), glm::vec3(0, 1, 0));
  c.projection = glm::ortho(-2.0f, 2.0f, -2.0f, 2.0f, 0.1f, 20.0f);
  c.clear = ClearMode::SolidColor;
  c.background = {0, 0, 1, 1};
  return c;
}

}  // namespace

class GlRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WindowSettings s;
    s.width = kSize;
    s.height = kSize;
    s.offscreen = true;
    s.vsync = false;
    window_ = Window::create(s).release();
    if (window_) renderer_ = createGlRenderer().release();
  }
  static void TearDownTestSuite() {
    delete renderer_;
    delete window_;
    renderer_ = nullptr;
    window_ = nullptr;
  }
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << "no OpenGL 3.3 context here";
    const glm::ivec2 d = window_->drawableSize();
    renderer().beginFrame(d.x, d.y);
  }
  void TearDown() override {
    if (!renderer_) return;
    for (MeshId m : meshes_) renderer_->destroyMesh(m);
    for (TextureId t : textures_) renderer_->destroyTexture(t);
  }
  Renderer& renderer() { return *renderer_; }
  MeshId mesh(const MeshData& m) { return meshes_.emplace_back(renderer().createMesh(m)); }
  TextureId texture(const Image& img, const TextureParams& params) {
    return textures_.emplace_back(renderer().createTexture(img, params));
  }

  static Window* window_;
  static Renderer* renderer_;
  std::vector<MeshId> meshes_;
  std::vector<TextureId> textures_;
};

Window* GlRender::window_ = nullptr;
Renderer* GlRender::renderer_ = nullptr;

TEST_F(GlRender, DrawsLitUnlitAndTexturedColoursWhereTheyBelong) {
  const MeshId q = mesh(square(0.5f, false));
  Material red;
  red.shader = ShaderKind::Unlit;
  red.color = {1, 0, 0, 1};
  Material lit;  // white, key light straight into its face: ambient + key
  lit.specular = 0.0f;
  Image halves(2, 1);
  halves.set(0, 0, {0, 1, 0, 1});
  halves.set(1, 0, {1, 1, 0, 1});
  Material textured;
  textured.shader = ShaderKind::Unlit;
  textured.mainTexture = texture(halves, {TextureFilter::Nearest, TextureWrap::Clamp, false});
  Lighting light;
  light.keyDirection = {0, 0, -1};
  light.keyColor = glm::vec3(0.5f);
  light.ambient = glm::vec3(0.25f);
  const DrawItem items[] = {
      {q, &red, glm::translate(glm::mat4(1.0f), {-1, -1, 0}), 0},
      {q, &lit, glm::translate(glm::mat4(1.0f), {1, -1, 0}), 0},
      {q, &textured, glm::translate(glm::mat4(1.0f), {0, 1, 0}), 0},
  };
  renderer().renderView(frontCamera(), items, light);
  const Image img = renderer().readPixels();
  ASSERT_EQ(img.width, kSize);
  // Ortho ±2 over 160 px: world (x, y) is pixel (40x + 80, 80 - 40y) from the top.
  EXPECT_EQ(pixel(img, 40, 120), glm::vec4(1, 0, 0, 1));  // unlit red, lower left
  const glm::vec4 l = pixel(img, 120, 120);               // lit, lower right: 0.25 + 0.5
  EXPECT_NEAR(l.r, 0.75f, 0.02f);
  EXPECT_NEAR(l.g, 0.75f, 0.02f);
  EXPECT_EQ(pixel(img, 10, 10), glm::vec4(0, 0, 1, 1));   // background, top left
  // Texture left half green, right half yellow, on the upper quad: this catches a readback
  // upside down and a texture mirrored in u.
  EXPECT_EQ(pixel(img, 70, 40), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(pixel(img, 90, 40), glm::vec4(1, 1, 0, 1));
  EXPECT_EQ(renderer().stats().drawCalls, 3);
  // Read again into an image of the right size: its own storage is filled, right side up.
  Image again(img.width, img.height);
  const std::uint8_t* storage = again.rgba.data();
  renderer().readPixelsInto(again);
  EXPECT_EQ(again.rgba.data(), storage);
  EXPECT_EQ(again.rgba, img.rgba);
  // Copied out as a present copies it: the same colours, bottom row first, in the GL's own
  // order of channels, red first or blue first.
  std::vector<std::uint8_t> raw;
  renderer().copyFrameOut(raw);
  ASSERT_EQ(raw.size(), img.rgba.size());
  const auto at = [&](int x, int yFromTop) { return raw.data() + ((kSize - 1 - yFromTop) * kSize + x) * 4; };
  const bool blueFirst = at(40, 120)[0] == 0;  // the red quad
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const std::uint8_t* copied = at(x, y);
      const std::uint8_t* read = img.rgba.data() + (y * kSize + x) * 4;
      ASSERT_EQ(copied[blueFirst ? 2 : 0], read[0]) << x << "," << y;
      ASSERT_EQ(copied[1], read[1]) << x << "," << y;
      ASSERT_EQ(copied[blueFirst ? 0 : 2], read[2]) << x << "," << y;
    }
}

// The key light shines straight at the camera's square, so a highlight would sit on it.
TEST_F(GlRender, ATextureOfOneColourTintsAsIfReadAndIsReadAgainOnceItHasTwo) {
  const MeshId q = mesh(square(2.0f, false));  // the whole view
  Image one(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) one.set(x, y, {0.5f, 1, 0, 1});
  const TextureId tex = texture(one, {TextureFilter::Linear, TextureWrap::Repeat, true});
  Material unlitTinted = unlit({1, 0.5f, 1, 1}), lit;
  unlitTinted.mainTexture = lit.mainTexture = tex;
  lit.specular = 0.0f;
  Lighting light;
  light.keyDirection = {0, 0, -1};
  light.keyColor = glm::vec3(0.5f);
  light.ambient = glm::vec3(0.25f);
  const auto centre = [&](const Material& m) {
    renderer().beginFrame(kSize, kSize);
    const DrawItem items[] = {{q, &m, glm::mat4(1.0f), 0}};
    renderer().renderView(frontCamera(), items, light);
    return pixel(renderer().readPixels(), 80, 80);
  };
  glm::vec4 c = centre(unlitTinted);
  EXPECT_NEAR(c.r, 0.5f, 0.01f);
  EXPECT_NEAR(c.g, 0.5f, 0.01f);
  EXPECT_NEAR(c.b, 0.0f, 0.01f);
  c = centre(lit);  // lit by ambient and key: 0.75 of the texture's colour
  EXPECT_NEAR(c.r, 0.375f, 0.02f);
  EXPECT_NEAR(c.g, 0.75f, 0.02f);
  // Half of it repainted blue: the texture has two colours now and is read again.
  for (int y = 0; y < 4; ++y)
    for (int x = 2; x < 4; ++x) one.set(x, y, {0, 0, 1, 1});
  renderer().updateTexture(tex, one);
  renderer().beginFrame(kSize, kSize);
  const DrawItem items[] = {{q, &unlitTinted, glm::mat4(1.0f), 0}};
  renderer().renderView(frontCamera(), items, light);
  const Image img = renderer().readPixels();
  EXPECT_NEAR(pixel(img, 20, 80).g, 0.5f, 0.02f);  // left: still green-yellow
  EXPECT_NEAR(pixel(img, 140, 80).b, 1.0f, 0.02f);  // right: blue
  EXPECT_NEAR(pixel(img, 140, 80).g, 0.0f, 0.02f);
}

TEST_F(GlRender, ATextureKeptWithoutItsFinestLevelDrawsTheSameWhereThatLevelIsNotSampled) {
  Image busy(128, 128);  // every texel differs from its neighbours, so every level differs
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x)
      busy.set(x, y, {float((x * 37 + y * 11) % 256) / 255, float((x * 13 + y * 71) % 256) / 255, float((x ^ y) % 256) / 255, 1});
  const TextureId whole = texture(busy, {TextureFilter::Linear, TextureWrap::Repeat, true});
  const TextureId coarse = texture(busy, {TextureFilter::Linear, TextureWrap::Repeat, true, true});
  const MeshId q = mesh(square(0.5f, false));
  const auto draw = [&](TextureId t, float worldSize) {
    Material m = unlit({1, 1, 1, 1});
    m.mainTexture = t;
    renderer().beginFrame(kSize, kSize);
    const DrawItem items[] = {{q, &m, glm::scale(glm::mat4(1.0f), glm::vec3(worldSize)), 0}};
    renderer().renderView(frontCamera(), items, {});
    return renderer().readPixels().rgba;
  };
  // 128 texels over 40 pixels samples the third level: the same pixels.
  EXPECT_EQ(draw(whole, 1.0f), draw(coarse, 1.0f));
  // Over the whole 160-pixel view the finest level is sampled, and only the whole one has it.
  EXPECT_NE(draw(whole, 4.0f), draw(coarse, 4.0f));
}

TEST_F(GlRender, AHighlightShowsOnlyWhereTheMaterialAndTheViewAskForOne) {
  const MeshId q = mesh(square(0.5f, false));
  struct Case {
    float specular;
    int pixelLights;
    bool highlight;
  };
  for (const Case c : {Case{0.25f, 1, true}, Case{0.0f, 1, false}, Case{0.25f, 0, false}}) {
    renderer().beginFrame(kSize, kSize);
    Material m;
    m.specular = c.specular;
    Lighting light;
    light.keyDirection = {0, 0, -1};
    light.keyColor = glm::vec3(0.5f);
    light.ambient = glm::vec3(0.25f);
    light.pixelLightCount = c.pixelLights;
    const DrawItem items[] = {{q, &m, glm::mat4(1.0f), 0}};
    renderer().renderView(frontCamera(), items, light);
    // Ambient 0.25 and diffuse 0.5; a highlight adds up to 0.5 x 0.25.
    const float r = pixel(renderer().readPixels(), 80, 80).r;
    SCOPED_TRACE(testing::Message() << "specular " << c.specular << ", pixel lights " << c.pixelLights);
    if (c.highlight)
      EXPECT_GT(r, 0.8f);
    else
      EXPECT_NEAR(r, 0.75f, 0.02f);
  }
}

TEST_F(GlRender, InvertedCullingShowsWhatNormalCullingHides) {
  const MeshId q = mesh(square(1.0f, false));
  Material white;
  white.shader = ShaderKind::Unlit;
  // Turned away from the camera: only its back faces the eye.
  const DrawItem away[] = {
      {q, &white, glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), {0, 1, 0}), 0}};
  for (bool invert : {false, true}) {
    renderer().renderView(frontCamera(), away, {}, invert);
    const glm::vec4 c = pixel(renderer().readPixels(), 80, 80);
    EXPECT_EQ(c, invert ? glm::vec4(1) : glm::vec4(0, 0, 1, 1)) << "invert " << invert;
  }
}

TEST_F(GlRender, LaneMirrorsTheSceneAboveItAndNeverLayerFour) {
  // The main view draws only the lane, so any red or green on screen came from the mirror.
  const MeshId floorMesh = mesh(square(10.0f, true));
  const MeshId box = mesh(cube(0.8f));
  Material lane = laneMaterial();
  const Material red = unlit({1, 0, 0, 1}), green = unlit({0, 1, 0, 1});
  const CameraView camera = laneCamera();
  const glm::vec3 redAt(-1.5f, 1.2f, 2.0f), greenAt(1.5f, 1.2f, 2.0f);

  for (int greenLayer : {4, 5}) {
    const DrawItem lanes[] = {{floorMesh, &lane, glm::mat4(1.0f), 0}};
    const DrawItem scene[] = {
        lanes[0],
        {box, &red, glm::translate(glm::mat4(1.0f), redAt), 0},
        {box, &green, glm::translate(glm::mat4(1.0f), greenAt), greenLayer},
    };
    PlanarReflection mirror(renderer());
    Material* surface[] = {&lane};
    ASSERT_NE(mirror.render(camera, {0, 0, 0}, {0, 1, 0}, scene, {}, surface), 0u);
    renderer().renderView(camera, lanes, {});
    const Image img = renderer().readPixels();

    // The red box's mirror image sits where its reflection below the lane projects.
    const glm::vec3 s = cam::worldToScreen(redAt * glm::vec3(1, -1, 1), {0, 0, kSize, kSize},
                                           camera.view, camera.projection);
    EXPECT_TRUE(mirroredRed(pixel(img, static_cast<int>(s.x), kSize - 1 - static_cast<int>(s.y))))
        << "red reflection missing at " << s.x << "," << s.y;
    if (greenLayer == 4)
      EXPECT_EQ(countPixels(img, mirroredGreen), 0) << "layer 4 showed in the reflection";
    else
      EXPECT_GT(countPixels(img, mirroredGreen), 50) << "the control layer should reflect";
  }
}

TEST_F(GlRender, TheLaneShowsEachFramesOwnReflection) {
  // A mirror image left from an earlier frame would keep showing the box that has gone.
  const MeshId floorMesh = mesh(square(10.0f, true));
  const MeshId box = mesh(cube(0.8f));
  Material lane = laneMaterial();
  const Material red = unlit({1, 0, 0, 1}), green = unlit({0, 1, 0, 1});
  const CameraView camera = laneCamera();
  PlanarReflection mirror(renderer());
  Material* surface[] = {&lane};
  const DrawItem lanes[] = {{floorMesh, &lane, glm::mat4(1.0f), 0}};
  for (const Material* colour : {&red, &green, &red}) {
    const DrawItem scene[] = {lanes[0], {box, colour, glm::translate(glm::mat4(1.0f), glm::vec3(0, 1.2f, 2)), 0}};
    renderer().beginFrame(kSize, kSize);
    ASSERT_NE(mirror.render(camera, {0, 0, 0}, {0, 1, 0}, scene, {}, surface), 0u);
    renderer().renderView(camera, lanes, {});
    const Image img = renderer().readPixels();
    const bool wantRed = colour == &red;
    EXPECT_GT(countPixels(img, wantRed ? mirroredRed : mirroredGreen), 50) << (wantRed ? "red" : "green") << " frame";
    EXPECT_EQ(countPixels(img, wantRed ? mirroredGreen : mirroredRed), 0) << "the last frame's box still shows";
  }
}

// A fading mirror shows what stands on it and not what hangs far over it: a box resting on
// the lane reflects, one high above it does not, though both reflect in a plain mirror.
TEST_F(GlRender, AFadingMirrorShowsWhatStandsOnItAndNotWhatHangsHighOverIt) {
  const MeshId floorMesh = mesh(square(10.0f, true));
  const MeshId box = mesh(cube(0.8f));
  Material lane = laneMaterial();
  const Material red = unlit({1, 0, 0, 1}), green = unlit({0, 1, 0, 1});
  const CameraView camera = laneCamera();
  const DrawItem lanes[] = {{floorMesh, &lane, glm::mat4(1.0f), 0}};
  const DrawItem scene[] = {lanes[0], {box, &red, glm::translate(glm::mat4(1.0f), glm::vec3(-1.5f, 0.8f, 2.0f)), 0},
                            {box, &green, glm::translate(glm::mat4(1.0f), glm::vec3(1.5f, 4.0f, 4.0f)), 0}};
  for (const float fade : {0.0f, 3.0f}) {
    PlanarReflection mirror(renderer());
    mirror.settings.fadeHeight = fade;
    Material* surface[] = {&lane};
    renderer().beginFrame(kSize, kSize);
    ASSERT_NE(mirror.render(camera, {0, 0, 0}, {0, 1, 0}, scene, {}, surface), 0u);
    renderer().renderView(camera, lanes, {});
    const Image img = renderer().readPixels();
    EXPECT_GT(countPixels(img, mirroredRed), 50) << "fade " << fade;
    if (fade > 0.0f)
      EXPECT_EQ(countPixels(img, mirroredGreen), 0) << "the high box shows in the oil";
    else
      EXPECT_GT(countPixels(img, mirroredGreen), 50) << "a plain mirror shows the high box too";
  }
}

// A polished surface mirrors the hall by the way it faces: a floor seen at a slant takes the
// colour above it, and takes none without its environment share.
TEST_F(GlRender, APolishedSurfaceMirrorsTheHallAboveIt) {
  const MeshId floorMesh = mesh(square(10.0f, true));
  Material polish;
  polish.color = {0, 0, 0, 1};
  polish.specular = 0.0f;
  Lighting light;
  light.ambient = glm::vec3(0.0f);
  light.keyColor = glm::vec3(0.0f);
  light.hall.top = {0, 1, 0};
  light.hall.horizon = {0, 1, 0};
  light.hall.bottom = {1, 0, 0};
  const CameraView camera = laneCamera();
  for (const float share : {0.0f, 1.0f}) {
    polish.environment = share;
    const DrawItem items[] = {{floorMesh, &polish, glm::mat4(1.0f), 0}};
    renderer().beginFrame(kSize, kSize);
    renderer().renderView(camera, items, light);
    const glm::vec4 c = pixel(renderer().readPixels(), kSize / 2, kSize * 3 / 4);
    if (share > 0.0f)
      EXPECT_GT(c.g, 0.15f) << "the hall above is not mirrored";
    else
      EXPECT_LT(c.g, 0.02f);
    EXPECT_LT(c.r, 0.02f) << "the floor mirrored what lies below it";
  }
}

TEST_F(GlRender, TheCoarserMeshIsDrawnInTheMirrorAndWhereTheItemIsTiny) {
  const MeshId fine = mesh(cube(0.8f)), coarse = mesh(square(0.8f, true));
  const Material white = unlit({1, 1, 1, 1});
  const CameraView camera = laneCamera();  // a solid clear: no sky dome in the count
  // 8 units away the cube is some 24 px across its bounding radius; 60 units down the view
  // axis it is 3 px.
  const glm::vec3 alongView = glm::normalize(glm::vec3(0, 0, 1) - camera.position);
  const glm::vec3 nearby(0, 1.2f, 2), farAway = camera.position + 60.0f * alongView;
  PlanarReflection mirror(renderer());
  for (const auto& [at, mirrored, triangles] : {std::tuple{nearby, false, 12}, std::tuple{nearby, true, 2},
                                                std::tuple{farAway, false, 2}}) {
    const DrawItem scene[] = {{fine, &white, glm::translate(glm::mat4(1.0f), at), 0, coarse}};
    renderer().beginFrame(kSize, kSize);
    if (mirrored)
      mirror.render(camera, {0, 0, 0}, {0, 1, 0}, scene, {});
    else
      renderer().renderView(camera, scene, {});
    EXPECT_EQ(renderer().stats().triangles, triangles) << (mirrored ? "mirror" : "camera") << " at z " << at.z;
  }
}

TEST_F(GlRender, LinesAndAdditiveParticlesDrawOverTheView) {
  CameraView camera = frontCamera();
  camera.background = {0, 0, 0, 1};
  renderer().renderView(camera, {}, {});
  const glm::vec3 pts[] = {{-2, 0, 0}, {2, 0, 0}};
  const Polyline line{pts, 0.5f, {1, 0, 0, 1}};
  Material lineMat;
  lineMat.shader = ShaderKind::UnlitTransparent;
  lineMat.blend = BlendMode::Alpha;
  renderer().drawLines(camera, std::span(&line, 1), lineMat);

  ParticleSettings s;
  s.bursts = {{0.0f, 2}};
  s.startSpeed = {0.0f, 0.0f};
  s.startSize = {1.0f, 1.0f};
  s.startColor = {{0, 0.5f, 0, 1}, {0, 0.5f, 0, 1}};
  ParticleSystem sparks(s);
  sparks.transform = glm::translate(glm::mat4(1.0f), {0, 1, 1});
  sparks.restart();
  Material add;
  add.shader = ShaderKind::UnlitTransparent;
  add.blend = BlendMode::Additive;
  add.depthWrite = false;
  renderer().drawParticles(camera, sparks, add);

  const Image img = renderer().readPixels();
  EXPECT_EQ(pixel(img, 80, 80), glm::vec4(1, 0, 0, 1));  // on the line
  EXPECT_EQ(pixel(img, 80, 100), glm::vec4(0, 0, 0, 1));  // beside it
  EXPECT_NEAR(pixel(img, 80, 40).g, 1.0f, 0.01f);         // two particles: 0.5 + 0.5
}

TEST_F(GlRender, UIBlendsBatchesAndClipsToItsScissor) {
  CameraView camera = frontCamera();
  camera.background = {0, 0, 0, 1};
  renderer().renderView(camera, {}, {});
  UIQuadList ui;
  ui.quad({{0, 0}, {80, 80}}, {1, 1, 1, 0.5f});  // straight half-white, lower left
  ui.setAlpha(UIAlpha::Premultiplied);
  ui.quad({{80, 0}, {160, 80}}, {0.5f, 0.5f, 0.5f, 0.5f});  // the same, premultiplied
  ui.setAlpha(UIAlpha::Straight);
  ui.setScissor({0, 80, 40, 80});
  ui.quad({{0, 80}, {160, 160}}, {1, 0, 0, 1});  // clipped to the top-left quarter's half
  const auto before = renderer().stats().drawCalls;
  renderer().drawUI({{0, 0, kSize, kSize}, 0}, ui.vertices(), ui.batches());
  EXPECT_EQ(renderer().stats().drawCalls - before, 3);

  const Image img = renderer().readPixels();
  EXPECT_NEAR(pixel(img, 40, 120).r, 0.5f, 0.02f);
  EXPECT_NEAR(pixel(img, 120, 120).r, 0.5f, 0.02f);
  EXPECT_EQ(pixel(img, 20, 40), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(pixel(img, 60, 40), glm::vec4(0, 0, 0, 1));  // outside the scissor
}

TEST_F(GlRender, SteadyFramesAllocateNothingAndTheReflectionIsRemadeOnResize) {
  const MeshId floorMesh = mesh(square(10.0f, true));
  const MeshId box = mesh(cube(0.8f));
  Material lane, lit;
  lane.shader = ShaderKind::LaneReflective;
  const DrawItem scene[] = {{floorMesh, &lane, glm::mat4(1.0f), 0},
                            {box, &lit, glm::translate(glm::mat4(1.0f), {0, 1, 2}), 0}};
  CameraView camera;
  camera.position = {0, 4, -6};
  camera.view = glm::lookAt(camera.position, glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
  camera.projection = cam::perspective(60.0f, 1.0f, 0.3f, 100.0f);
  PlanarReflection mirror(renderer());
  Material* surface[] = {&lane};
  ParticleSettings ps;
  ps.looping = true;
  ps.rateOverTime = 200.0f;
  ps.lifetime = {0.25f, 0.25f};
  ParticleSystem sparks(ps);
  sparks.restart();
  Material additive;
  additive.shader = ShaderKind::UnlitTransparent;
  additive.blend = BlendMode::Additive;
  const glm::vec3 pts[] = {{-2, 0.1f, 0}, {0, 0.1f, 2}, {2, 0.1f, 0}};
  const Polyline line{pts, 0.2f, glm::vec4(1)};
  UIQuadList ui;
  for (int i = 0; i < 300; ++i) {
    const glm::vec2 at(static_cast<float>(i % 20) * 8.0f, static_cast<float>(i / 20) * 8.0f);
    ui.quad({at, at + 6.0f}, glm::vec4(1));
  }

  const auto frame = [&] {
    renderer().beginFrame(kSize, kSize);
    mirror.render(camera, {0, 0, 0}, {0, 1, 0}, scene, {}, surface);
    renderer().renderView(camera, scene, {});
    renderer().drawLines(camera, std::span(&line, 1), additive);
    sparks.simulate(1.0f / 60.0f);
    renderer().drawParticles(camera, sparks, additive);
    renderer().drawUI({{0, 0, kSize, kSize}, 0}, ui.vertices(), ui.batches());
  };
  for (int i = 0; i < 30; ++i) frame();  // particles reach their steady count
  const RenderStats settled = renderer().stats();
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(renderer().stats().deviceAllocations, settled.deviceAllocations);
  EXPECT_EQ(renderer().stats().drawCalls, settled.drawCalls);

  const int targetsBefore = renderer().stats().liveRenderTargets;
  mirror.settings.textureSize = 128;
  frame();
  EXPECT_GT(renderer().stats().deviceAllocations, settled.deviceAllocations);
  EXPECT_EQ(renderer().stats().liveRenderTargets, targetsBefore);
  const auto resized = renderer().stats().deviceAllocations;
  frame();
  EXPECT_EQ(renderer().stats().deviceAllocations, resized);
}

TEST_F(GlRender, BadHandlesAreLoggedAndSkipped) {
  LogCapture log;
  Material m;
  const DrawItem ghost[] = {{12345, &m, glm::mat4(1.0f), 0}};
  CameraView camera = frontCamera();
  renderer().renderView(camera, ghost, {});
  EXPECT_EQ(renderer().stats().itemsDrawn, 0);
  camera.target = 999;
  renderer().renderView(camera, ghost, {});
  EXPECT_TRUE(log.contains("unknown render target 999"));
  EXPECT_EQ(renderer().createTexture(Image{}, {}), 0u);
  EXPECT_TRUE(log.contains("empty image"));
}

TEST_F(GlRender, TransparentItemsBlendBackToFrontWhateverTheirOrder) {
  const MeshId q = mesh(square(1.0f, false));
  Material red, green;
  for (Material* m : {&red, &green}) {
    m->shader = ShaderKind::UnlitTransparent;
    m->blend = BlendMode::Alpha;
    m->depthWrite = false;
  }
  red.color = {1, 0, 0, 0.5f};
  green.color = {0, 1, 0, 0.5f};
  // Listed near first: drawn that way the far green would cover the near red.
  const DrawItem items[] = {{q, &red, glm::translate(glm::mat4(1.0f), {0, 0, 1}), 0},
                            {q, &green, glm::translate(glm::mat4(1.0f), {0, 0, -1}), 0}};
  renderer().renderView(frontCamera(), items, {});
  const glm::vec4 c = pixel(renderer().readPixels(), 80, 80);
  // Blue, then green at half, then red at half.
  EXPECT_NEAR(c.r, 0.5f, 0.01f);
  EXPECT_NEAR(c.g, 0.25f, 0.01f);
  EXPECT_NEAR(c.b, 0.25f, 0.01f);
}

TEST_F(GlRender, SkyboxShadesTopHorizonAndBottomAndHidesBehindObjects) {
  CameraView camera;
  camera.position = {0, 0, 0};
  camera.view = glm::lookAt(camera.position, glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
  camera.projection = cam::perspective(150.0f, 1.0f, 0.3f, 100.0f);  // sees far up and down
  camera.clear = ClearMode::Skybox;
  camera.sky = {{0, 0, 1}, {1, 1, 1}, {1, 0, 0}, 1.0f};
  const MeshId q = mesh(square(0.1f, false));
  Material black;
  black.shader = ShaderKind::Unlit;
  black.color = {0, 0, 0, 1};
  const DrawItem items[] = {{q, &black, glm::translate(glm::mat4(1.0f), {0, 0, -1}), 0}};
  renderer().renderView(camera, items, {});
  const Image img = renderer().readPixels();
  const glm::vec4 top = pixel(img, 80, 0), horizon = pixel(img, 20, 80);
  const glm::vec4 bottom = pixel(img, 80, 159);
  EXPECT_GT(top.b, 0.9f);
  EXPECT_LT(top.r, 0.3f);
  EXPECT_GT(horizon.r, 0.9f);
  EXPECT_GT(horizon.g, 0.9f);
  EXPECT_GT(bottom.r, 0.9f);
  EXPECT_LT(bottom.b, 0.3f);
  EXPECT_EQ(pixel(img, 80, 80), glm::vec4(0, 0, 0, 1));  // the object in front of the sky
}

TEST_F(GlRender, MultisampledTargetsSmoothEdgesWhetherBlittedOrSampled) {
  // A red square turned 30 degrees on blue: with one sample every pixel is one or the other;
  // with four, the pixels its edges cross are mixtures, whichever way the picture is read.
  const MeshId q = mesh(square(1.0f, false));
  Material red;
  red.shader = ShaderKind::Unlit;
  red.color = {1, 0, 0, 1};
  const DrawItem items[] = {{q, &red, glm::rotate(glm::mat4(1.0f), glm::radians(30.0f), {0, 0, 1}), 0}};
  const auto mixed = [](const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const glm::vec4 c = img.get(x, y);
        n += c.r > 0.15f && c.r < 0.85f && c.b > 0.15f && c.b < 0.85f ? 1 : 0;
      }
    return n;
  };
  for (int samples : {1, 4}) {
    const RenderTargetId target = renderer().createRenderTarget(kSize, kSize, false, samples);
    ASSERT_NE(target, 0u);
    CameraView camera = frontCamera();
    camera.target = target;
    for (bool sampled : {false, true}) {
      renderer().beginFrame(kSize, kSize);
      renderer().renderView(camera, items, {});
      if (sampled) {
        UIQuadList ui;
        ui.setTexture(renderer().renderTargetTexture(target));
        ui.quad({{0, 0}, {kSize, kSize}}, glm::vec4(1));
        renderer().drawUI({{0, 0, kSize, kSize}, 0}, ui.vertices(), ui.batches());
      } else {
        renderer().blitToScreen(target, {0, 0, kSize, kSize});
      }
      const Image img = renderer().readPixels();
      EXPECT_TRUE(reddish(pixel(img, kSize / 2, kSize / 2))) << samples << " samples";
      if (samples == 1)
        EXPECT_EQ(mixed(img), 0) << (sampled ? "sampled" : "blitted");
      else
        EXPECT_GT(mixed(img), 100) << (sampled ? "sampled" : "blitted");
    }
    renderer().destroyRenderTarget(target);
  }
}
