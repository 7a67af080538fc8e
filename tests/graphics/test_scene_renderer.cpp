// The scene renderer over the null renderer: which cameras draw what, uploads by name, the
// UI pass, steady frames that allocate nothing on the device, glyph pages uploaded again
// when they change, the sprites' table, and the lights and skies a view is drawn with.
#include <nlohmann/json.hpp>

#include "GraphicsFixture.h"
#include "engine/core/Log.h"
#include "engine/graphics/AssetSource.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Skybox.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"

using namespace eng;

// Draws small scenes through the SceneRenderer and reads back from the null renderer what it was
// asked to do: views, draw calls, items culled, live resources, and the target and blit of the
// last view. Further tests check the pieces a frame is made from: component settings read from
// JSON, the asset source, glyph pages in the GpuCache, and the lighting and sky of a view. Counts
// that must hold steady are compared with a value noted after a first frame, because that frame
// does the uploads.
TEST_F(GraphicsTest, CamerasDrawTheirLayersInDepthOrderAndShareUploads) {
  mesh("PinA", "pin");
  mesh("PinB", "pin");
  mesh("Ball", "ball", 4);
  Camera* main = camera("Main", {0, 2, -10}, 0);
  Camera* overlay = camera("Overlay", {0, 2, -10}, 1);
  overlay->cullingMask = layerBit(4);
  camera("Reflection")->setEnabled(false);  // draws only on request

  frame();
  RenderStats s = null.stats();
  EXPECT_EQ(s.views, 2);
  // The main camera draws all three, the overlay only the ball.
  EXPECT_EQ(s.itemsDrawn, 4);
  // The overlay takes layer 4 alone and leaves out both pins, so three items in one view and one
  // in the other make four drawn.
  EXPECT_EQ(s.itemsCulled, 2);
  EXPECT_EQ(s.liveMeshes, 4) << "one upload per mesh name, and the pin's and the ball's coarser ones";
  // The last view was the overlay's (depth 1): only layer 4.
  EXPECT_EQ(null.lastDrawnLayers(), layerBit(4));

  main->depth = 2;
  frame();
  // Now at depth 2, the main camera comes after the overlay, and its layers are the last ones
  // drawn.
  EXPECT_EQ(null.lastDrawnLayers(), layerBit(0) | layerBit(4));
}

TEST_F(GraphicsTest, LinesParticlesAndUiAddTheirDrawCalls) {
  camera("Main");
  auto* g = GameObject::Create("Shadow");
  auto* line = g->AddComponent<LineRenderer>();
  line->configure(nlohmann::json::parse(R"({"width": 0.5, "color": "#00000066", "positions": [[0,0,0],[1,0,0]]})"));
  auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleEmitter>();
  sparks->configure(nlohmann::json::parse(R"({"bursts": [[0, 20]], "lifetime": 5})"));
  sparks->system.restart();  // the burst at 0 was set after the emitter started

  GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
  canvas->AddComponent<Canvas>();
  GameObject* img = GameObject::Create("Panel", &canvas->transform(), true);
  img->rectTransform()->sizeDelta = {100, 100};
  img->AddComponent<UIImage>();

  frame();
  // Mesh-less scene: one line call, one particle call, one UI batch.
  EXPECT_EQ(null.stats().drawCalls, 3);

  line->setPosition(1, {0, 0, 0});  // a standing pin: zero-length, but still one call
  // With the shadow's object inactive, the particle call and the UI batch remain.
  g->SetActive(false);
  frame();
  EXPECT_EQ(null.stats().drawCalls, 2);
}

TEST_F(GraphicsTest, SteadyFramesAllocateNothing) {
  mesh("Lane", "lane");
  mesh("Pin", "pin");
  camera("Main");
  frame();
  const auto before = null.stats().deviceAllocations;
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(null.stats().deviceAllocations, before);
}

TEST_F(GraphicsTest, SceneSettingsOfMeshRendererAndCamera) {
  auto* r = mesh("Lane", "lane");
  // Colours are red, green, blue, alpha in hex, so the 80 at the end is an alpha of 128/255.
  r->configure(nlohmann::json::parse(R"({"shader": "LaneReflective", "color": "#FF000080", "texture": "wood"})"));
  EXPECT_EQ(r->material.shader, ShaderKind::LaneReflective);
  EXPECT_TRUE(r->material.hasReflectionTexture());
  EXPECT_FLOAT_EQ(r->material.color.a, 128.0f / 255.0f);
  auto* t = mesh("Glass", "unit_quad");
  t->configure(nlohmann::json::parse(R"({"shader": "UnlitTransparent"})"));
  EXPECT_TRUE(t->material.transparent());
  // The settings name just the shader; choosing a transparent one turns depth writing off by
  // itself.
  EXPECT_FALSE(t->material.depthWrite);

  Camera* c = camera("Main");
  c->configure(nlohmann::json::parse(
      R"({"fov": 45, "near": 0.5, "far": 200, "clear": "SolidColor", "background": "#102030FF", "depth": -1, "cullingMask": -1})"));
  EXPECT_FLOAT_EQ(c->fieldOfView, 45.0f);
  EXPECT_EQ(c->clearFlags, ClearMode::SolidColor);
  // -1 in the settings stands for all 32 layer bits.
  EXPECT_EQ(c->cullingMask, 0xFFFFFFFFu);
  EXPECT_EQ(Camera::main(), c);
}

TEST_F(GraphicsTest, WithoutAnAssetSourceEveryNameIsAPlaceholderAndTheLogSaysWhy) {
  AssetSource::install(nullptr);
  LogCapture log;
  EXPECT_TRUE(AssetSource::installed().mesh("pin").vertices.empty());
  const Image tex = AssetSource::installed().takeTexture("wood");
  ASSERT_EQ(tex.rgba.size(), 4u);
  EXPECT_EQ(tex.rgba, (std::vector<std::uint8_t>{255, 0, 255, 255}));
  EXPECT_TRUE(log.contains("no asset source installed"));
  AssetSource::install(&catalogue);
  EXPECT_EQ(&AssetSource::installed(), &catalogue);
}

TEST_F(GraphicsTest, TexturesNobodyDrawsForAWhileAreLetGoAndComeBackWhenAskedForAgain) {
  mesh("Lane", "lane");
  MeshRenderer* ball = mesh("Ball", "ball");
  camera("Main");
  GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
  canvas->AddComponent<Canvas>();
  GameObject* logo = GameObject::Create("Logo", &canvas->transform(), true);
  logo->rectTransform()->sizeDelta = {100, 100};
  logo->AddComponent<UIImage>()->sprite = "logo";
  frame();
  // Noted while the lane, the ball and the logo are all on show; the later counts are measured
  // against it.
  const int shown = null.stats().liveTextures;

  ball->gameObject()->SetActive(false);
  logo->SetActive(false);
  const auto idle = [&] {
    // A quarter more than the idle limit, so the release needn't fall on the exact frame the limit
    // is reached.
    for (std::uint64_t i = 0; i < GpuCache::kIdleFrames + GpuCache::kIdleFrames / 4; ++i) frame();
  };
  idle();
  EXPECT_EQ(null.stats().liveTextures, shown - 2) << "the ball's and the logo's textures went; the lane's stayed";

  // Captured from before the objects return, so a complaint about a texture id that is already
  // gone would be caught.
  LogCapture log;
  ball->gameObject()->SetActive(true);
  logo->SetActive(true);
  frame();
  EXPECT_EQ(null.stats().liveTextures, shown);
  // The material must hold an id that is alive; one left from before the release would have no
  // params.
  EXPECT_NE(null.textureParams(ball->material.mainTexture), nullptr) << "the ball asked for its texture again";
  EXPECT_FALSE(log.contains("unknown texture"));
  idle();
  EXPECT_EQ(null.stats().liveTextures, shown) << "all drawn every frame";
}

TEST_F(GraphicsTest, AFarSurfaceIsKeptWithoutItsFinestLevelUntilTheSceneOutgrowsTheSoftwareSize) {
  MeshRenderer* lane = mesh("Lane", "lane");
  MeshRenderer* ball = mesh("Ball", "ball");
  camera("Main");
  frame();
  ASSERT_NE(null.textureParams(lane->material.mainTexture), nullptr);
  // The frame is 540 x 960, the small size, where the distant lane can do without its finest
  // level.
  EXPECT_TRUE(null.textureParams(lane->material.mainTexture)->skipFinestLevel);
  EXPECT_FALSE(null.textureParams(ball->material.mainTexture)->skipFinestLevel) << "the ball comes close";

  // A GPU draws a big window's scene at its own size: the lane is uploaded whole.
  const TextureId ballTexture = ball->material.mainTexture;
  scene->renderFrame({1080, 1920}, {0, 0, 1080, 1920});
  ASSERT_NE(null.textureParams(lane->material.mainTexture), nullptr);
  EXPECT_FALSE(null.textureParams(lane->material.mainTexture)->skipFinestLevel);
  // The ball was already whole, so it keeps its texture; a new id would mean a needless upload.
  EXPECT_EQ(ball->material.mainTexture, ballTexture);

  // A software rasteriser draws it at the small size whatever the window: the lane stays whole.
  null.software = true;
  scene->renderFrame({1080, 1920}, {0, 0, 1080, 1920});
  EXPECT_FALSE(null.textureParams(lane->material.mainTexture)->skipFinestLevel);
}

TEST(GpuCacheTest, AGlyphPageIsUploadedAgainOnlyWhenItChanged) {
  // Counts the updates and still passes them on, so the null renderer's own statistics stay right.
  struct Counting : NullRenderer {
    int updates = 0;
    void updateTexture(TextureId id, const Image& image) override {
      ++updates;
      NullRenderer::updateTexture(id, image);
    }
  } renderer;
  GlyphAtlas atlas(64);
  GpuCache cache(renderer);
  const TextureId page = cache.glyphs(atlas);
  EXPECT_EQ(cache.glyphs(atlas), page);
  // The first request makes the texture from the page as it is, and the second finds it unchanged;
  // neither is an update.
  EXPECT_EQ(renderer.updates, 0);

  const std::uint8_t glyph[4] = {255, 255, 255, 255};
  ASSERT_TRUE(atlas.insert(2, 2, glyph, 2));
  EXPECT_EQ(cache.glyphs(atlas), page) << "the same texture, new pixels";
  EXPECT_EQ(renderer.updates, 1);
  cache.glyphs(atlas);
  EXPECT_EQ(renderer.updates, 1);
  EXPECT_EQ(renderer.stats().liveTextures, 1);
}

TEST_F(GraphicsTest, TheKeyLightShinesAlongItsForwardAndTheSceneSetsTheAmbient) {
  auto* light = GameObject::Create("Directional Light")->AddComponent<Light>();
  light->configure(nlohmann::json::parse(R"({"color": "#FF800000", "intensity": 2})"));
  // Forward is +z, and a quarter turn about x takes it to -y.
  light->transform().setEulerAngles({90, 0, 0});  // pointing straight down
  auto* settings = GameObject::Create("RenderSettings")->AddComponent<RenderSettings>();
  settings->configure(nlohmann::json::parse(R"({"ambient": "#336699FF", "skybox": {"top": "#000000FF"}})"));

  const Lighting l = Light::sceneLighting(1);
  EXPECT_NEAR(l.keyDirection.y, -1.0f, 1e-5f);
  EXPECT_NEAR(l.keyColor.r, 2.0f, 1e-5f);
  // Intensity scales the colour: 80 hex is 128/255, doubled to about 1.004, so values above 1
  // aren't cut off.
  EXPECT_NEAR(l.keyColor.g, 2.0f * 128.0f / 255.0f, 1e-5f);
  EXPECT_NEAR(l.ambient.b, 0x99 / 255.0f, 1e-5f);
  // A camera without its own sky takes the scene's; one with a Skybox keeps its own.
  Camera* c = camera("Main");
  EXPECT_EQ(c->view().sky.top, glm::vec3(0.0f));
  c->gameObject()->AddComponent<Skybox>()->sky.top = {1, 1, 1};
  // The sky is looked up as the view is made, so a Skybox added later counts from the next view().
  EXPECT_EQ(c->view().sky.top, glm::vec3(1.0f));
}

TEST_F(GraphicsTest, ASoftwareRasteriserDrawsTheSceneAtPortraitSizeAndStretchesItOverTheViewport) {
  mesh("Pin", "pin");
  camera("Main");
  struct Case {
    bool software;
    bool screenDepth;
    glm::ivec2 drawable;
    PixelRect viewport;  // letterboxed inside the drawable
    glm::ivec2 scene;
  };
  // In the first row a 1080 x 1920 viewport stands between 60-pixel bars. The software rasteriser
  // draws 540 x 960, a quarter of the pixels, and stretches them; hardware in the third row draws
  // at full size.
  const Case cases[] = {
      {true, true, {1200, 1920}, {60, 0, 1080, 1920}, {540, 960}},
      {true, true, {540, 960}, {0, 0, 540, 960}, {540, 960}},
      {false, true, {1200, 1920}, {60, 0, 1080, 1920}, {1080, 1920}},
      // A screen made without a depth buffer: even a full-size view goes through a target.
      {true, false, {540, 960}, {0, 0, 540, 960}, {540, 960}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.drawable.x) + (c.software ? " software" : " hardware") +
                 (c.screenDepth ? "" : ", no screen depth"));
    null.software = c.software;
    null.screenDepth = c.screenDepth;
    const PixelRect& v = c.viewport;
    UiScreen::set(glm::vec2(c.drawable), {float(v.x), float(v.y), float(v.w), float(v.h)});
    EXPECT_EQ(scene->sceneSize(v), c.scene);
    scene->renderFrame(c.drawable, v);
    // Drawing straight on the screen takes both a scene as large as the viewport and a screen with
    // a depth buffer; otherwise the view goes to a target and is copied over.
    if (c.scene == glm::ivec2(v.w, v.h) && c.screenDepth) {
      EXPECT_EQ(null.lastViewTarget(), 0u) << "drawn straight on the screen";
      continue;
    }
    ASSERT_NE(null.lastViewTarget(), 0u);
    // The target holds the scene alone, so its viewport starts at 0, 0; the letterbox offset comes
    // in with the blit.
    EXPECT_EQ(null.lastViewViewport(), (PixelRect{0, 0, c.scene.x, c.scene.y}));
    EXPECT_EQ(null.lastBlitSource(), null.lastViewTarget());
    EXPECT_EQ(null.lastBlitRect(), v);
    // The next frame of the same size reuses the target.
    const auto allocations = null.stats().deviceAllocations;
    scene->renderFrame(c.drawable, v);
    EXPECT_EQ(null.stats().deviceAllocations, allocations);
  }
}
