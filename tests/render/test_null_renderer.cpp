// The null renderer's handle bookkeeping and culling, and the planar reflection driven
// through it: target lifetime, layer 4, pixel lights, re-entry and the surface materials.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/CameraMath.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PlanarReflection.h"

using namespace eng;

namespace {

// Only the three indices matter to these tests: they make one triangle, so each drawn item adds
// one to the triangle count. The vertices keep their default values.
MeshData triangle() {
  MeshData m;
  m.vertices.resize(3);
  m.indices = {0, 1, 2};
  return m;
}

// The eye is 6 above the plane y = 0 that the reflection tests mirror in; the mirrored camera's
// expected height is worked out from that 6.
CameraView mainCamera() {
  CameraView c;
  c.position = {0, 6, -11};
  c.view = glm::lookAt(c.position, glm::vec3(0, 1, 14), glm::vec3(0, 1, 0));
  c.projection = cam::perspective(55.0f, 0.5625f, 0.3f, 300.0f);
  return c;
}

}  // namespace

TEST(NullRenderer, HandlesAreDistinctAndBadOnesAreLoggedNotFatal) {
  NullRenderer r;
  const MeshId a = r.createMesh(triangle());
  const MeshId b = r.createMesh(triangle());
  const TextureId t = r.createTexture(Image(2, 2), {});
  const RenderTargetId rt = r.createRenderTarget(64, 64, true);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_NE(r.renderTargetTexture(rt), 0u);
  // A target's colour texture has a handle among the ordinary textures, so it must not collide
  // with the image made before it.
  EXPECT_NE(r.renderTargetTexture(rt), t);
  EXPECT_EQ(r.stats().liveMeshes, 2);
  EXPECT_EQ(r.stats().liveTextures, 2);  // the image and the target's colour
  EXPECT_EQ(r.stats().liveRenderTargets, 1);

  // Capturing starts before the bad calls, so that their messages land in this log.
  LogCapture log;
  r.updateMesh(999, triangle());
  r.destroyTexture(999);
  EXPECT_EQ(r.createRenderTarget(0, 64, true), 0u);
  EXPECT_TRUE(log.contains("unknown mesh 999"));
  EXPECT_TRUE(log.contains("unknown texture 999"));

  // Destroying the target takes its colour texture with it: two live textures become one, the
  // plain image.
  r.destroyRenderTarget(rt);
  r.destroyMesh(a);
  EXPECT_EQ(r.renderTargetTexture(rt), 0u);
  EXPECT_EQ(r.stats().liveTextures, 1);
  EXPECT_EQ(r.stats().liveMeshes, 1);
}

TEST(NullRenderer, CullingMaskDecidesWhatIsDrawnAndFramesResetCounts) {
  NullRenderer r;
  const MeshId m = r.createMesh(triangle());
  Material mat;
  const DrawItem items[] = {{m, &mat, glm::mat4(1.0f), 0},
                            {m, &mat, glm::mat4(1.0f), 4},
                            {m, &mat, glm::mat4(1.0f), 9},
                            {m, nullptr, glm::mat4(1.0f), 0}};
  CameraView cam;
  cam.cullingMask = layerBit(0) | layerBit(9);
  r.beginFrame(540, 960);
  r.renderView(cam, items, {}, false);
  EXPECT_EQ(r.lastDrawnLayers(), layerBit(0) | layerBit(9));
  EXPECT_EQ(r.stats().itemsDrawn, 2);
  // Layer 4 fails the mask, and the item without a material counts as culled although its layer 0
  // passes, so 2 drawn and 2 culled account for all four.
  EXPECT_EQ(r.stats().itemsCulled, 2);
  EXPECT_EQ(r.stats().triangles, 2);
  r.beginFrame(540, 960);
  EXPECT_EQ(r.stats().drawCalls, 0);
  EXPECT_TRUE(r.readPixels().empty());
}

class ReflectionOnNull : public ::testing::Test {
 protected:
  NullRenderer renderer;
  // Declared after the renderer it refers to, so it is destroyed first, while that renderer still
  // exists.
  PlanarReflection reflection{renderer};
  Material lane, pin;
  std::vector<DrawItem> scene;

  void SetUp() override {
    lane.shader = ShaderKind::LaneReflective;
    const MeshId m = renderer.createMesh(triangle());
    for (int layer = 0; layer < 8; ++layer) scene.push_back({m, &pin, glm::mat4(1.0f), layer});
  }

  // Offers both materials as surfaces although only the lane has the reflective shader, so a test
  // can see which of them is given the texture.
  TextureId renderOnce() {
    Material* surface[] = {&lane, &pin};
    return reflection.render(mainCamera(), {0, 0, 0}, {0, 1, 0}, scene, Lighting{}, surface);
  }
};

TEST_F(ReflectionOnNull, TargetIsMadeOnceAndRemadeOnlyWhenTheSizeChanges) {
  const TextureId first = renderOnce();
  ASSERT_NE(first, 0u);
  EXPECT_EQ(reflection.targetSize(), 256);
  const auto allocations = renderer.stats().deviceAllocations;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(renderOnce(), first);
  EXPECT_EQ(renderer.stats().deviceAllocations, allocations);

  // The new size takes effect at the next render, which replaces the target and so returns a
  // different texture.
  reflection.settings.textureSize = 128;
  const TextureId second = renderOnce();
  EXPECT_NE(second, first);
  EXPECT_EQ(reflection.targetSize(), 128);
  EXPECT_EQ(renderer.stats().liveRenderTargets, 1);  // the old one is gone
  EXPECT_EQ(renderer.renderTargetTexture(reflection.reflectionCamera().target), second);

  reflection.release();
  EXPECT_EQ(renderer.stats().liveRenderTargets, 0);
  EXPECT_EQ(reflection.texture(), 0u);
  EXPECT_NE(renderOnce(), 0u);  // enabled again: made anew
}

TEST_F(ReflectionOnNull, LayerFourIsNeverReflected) {
  // With items on layers 0 to 7, the three masks should leave 0xEF, nothing, and layer 2 alone.
  for (std::uint32_t layers : {0xFFFFFFFFu, layerBit(4), layerBit(2) | layerBit(4)}) {
    reflection.settings.reflectLayers = layers;
    renderOnce();
    // The scene holds one item on each of layers 0..7.
    EXPECT_EQ(renderer.lastDrawnLayers(), layers & ~layerBit(4) & 0xFFu) << std::hex << layers;
    // Mirroring reverses the winding of triangles, so the pass has to ask for inverted culling,
    // even when the mask leaves nothing to draw.
    EXPECT_TRUE(renderer.lastViewInverted());
  }
}

TEST_F(ReflectionOnNull, OnlyReflectiveMaterialsReceiveTheTexture) {
  const TextureId tex = renderOnce();
  EXPECT_EQ(lane.reflectionTexture, tex);
  EXPECT_EQ(pin.reflectionTexture, 0u);
}

TEST_F(ReflectionOnNull, MirroredCameraSitsBelowTheLaneAndCopiesTheSource) {
  CameraView source = mainCamera();
  source.clear = ClearMode::SolidColor;
  source.background = {0.1f, 0.2f, 0.3f, 1.0f};
  reflection.render(source, {0, 0, 0}, {0, 1, 0}, scene, Lighting{});
  const CameraView& r = reflection.reflectionCamera();
  // Mirroring height 6 in y = 0 would give -6. The expected -5.86 is the mirror image in a plane
  // raised by 0.07: 2 x 0.07 - 6.
  EXPECT_NEAR(r.position.y, -6.0f + 2.0f * 0.07f, 1e-5f);
  EXPECT_EQ(r.clear, ClearMode::SolidColor);
  EXPECT_EQ(r.background, source.background);
  EXPECT_EQ(r.viewport, (PixelRect{0, 0, 256, 256}));
  // x and y projection rows are unchanged; only the near plane moves.
  EXPECT_EQ(glm::vec4(r.projection[0]), glm::vec4(source.projection[0]));
}

// Records what the reflection pass hands the renderer and can start a nested reflection.
struct Spying : NullRenderer {
  PlanarReflection* inner = nullptr;
  // Starts at 1 so that a 0 afterwards proves the nested render ran and was refused.
  TextureId innerResult = 1;
  int pixelLights = -1;
  bool insideDuringRender = false;
  // The nested render starts while the outer pass is still under way. If it were not refused, it
  // would call back into this method with `inner` still set and recurse without end.
  void renderView(const CameraView& c, std::span<const DrawItem> items, const Lighting& l,
                  bool inv) override {
    pixelLights = l.pixelLightCount;
    insideDuringRender = PlanarReflection::insideRendering();
    if (inner) innerResult = inner->render(c, {0, 0, 0}, {0, 1, 0}, items, l);
    NullRenderer::renderView(c, items, l, inv);
  }
};

TEST_F(ReflectionOnNull, ARenderInsideARenderDoesNothing) {
  // A second reflective surface seen inside the first one's reflection must not recurse.
  Spying spy;
  // Two separate objects on one renderer: the refusal has to work across instances, not just
  // within one.
  PlanarReflection outer(spy), inner(spy);
  spy.inner = &inner;
  EXPECT_NE(outer.render(mainCamera(), {0, 0, 0}, {0, 1, 0}, scene, Lighting{}), 0u);
  EXPECT_TRUE(spy.insideDuringRender);
  EXPECT_EQ(spy.innerResult, 0u);
  EXPECT_FALSE(PlanarReflection::insideRendering());
  // Once the outer pass has ended, the same object renders normally. `spy.inner` is still set, so
  // this pass also tries to nest in itself, and only the outermost call yields a texture.
  EXPECT_NE(inner.render(mainCamera(), {0, 0, 0}, {0, 1, 0}, scene, Lighting{}), 0u);
}

TEST_F(ReflectionOnNull, PixelLightsAreSwitchedOffForThePassOnly) {
  for (bool disable : {true, false}) {
    Spying spy;
    PlanarReflection r(spy);
    r.settings.disablePixelLights = disable;
    Lighting lit;
    lit.pixelLightCount = 3;
    r.render(mainCamera(), {0, 0, 0}, {0, 1, 0}, scene, lit);
    EXPECT_EQ(spy.pixelLights, disable ? 0 : 3);
    // The caller's lighting must still read 3 after the pass, since the same struct can go on to
    // light the main view.
    EXPECT_EQ(lit.pixelLightCount, 3);
  }
}
