// The lane's mirror: one reflection camera per rendering camera, one shared texture made
// again when its size changes, everything destroyed on disable, and layer 4 never reflected.
#include <glm/gtc/matrix_transform.hpp>

#include "GraphicsFixture.h"
#include "Scripts/play/DiffuseReflection.h"
#include "engine/scene/GameObject.h"

using namespace eng;

namespace {

// Each test gets a lane mesh carrying the mirror and one camera above it at y 6. Tests set fields
// on the mirror, draw with frame(), then check its camera map, the scene's objects and the null
// backend's counters.
class ReflectionTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    lane = mesh("Lane", "lane");
    lane->material.shader = ShaderKind::LaneReflective;
    mirror = lane->gameObject()->AddComponent<DiffuseReflection>();
    main = camera("Camera", {0, 6, -10});
  }
  // Counts by name among the scene's roots rather than from the mirror's own map, so a camera
  // dropped from the map but left in the scene still shows. Objects already marked destroyed are
  // skipped.
  int mirrorObjects() const {
    int n = 0;
    for (auto* s : {World::activeScene()})
      for (auto* r : s->roots())
        if (r->name.rfind("Mirror Refl Camera id", 0) == 0 && !r->destroyed()) ++n;
    return n;
  }
  // Set again by SetUp for each test; the fixture deletes none of them.
  MeshRenderer* lane = nullptr;
  DiffuseReflection* mirror = nullptr;
  Camera* main = nullptr;
};

}  // namespace

TEST_F(ReflectionTest, OneMirrorCameraPerRenderingCameraAndTheLaneReadsTheTexture) {
  frame();
  ASSERT_EQ(mirror->m_ReflectionCameras.size(), 1u);
  Camera* refl = mirror->m_ReflectionCameras.at(main);
  EXPECT_FALSE(refl->enabled()) << "renders only on request";
  EXPECT_EQ(refl->gameObject()->name, "Mirror Refl Camera id" + std::to_string(mirror->instanceId()) + " for " +
                                          std::to_string(main->instanceId()));
  EXPECT_NE(mirror->reflectionTextureId(), 0u);
  EXPECT_EQ(lane->material.reflectionTexture, mirror->reflectionTextureId());
  EXPECT_EQ(null.stats().views, 2) << "the mirror pass, then the camera";
  // The flag is static, so one left set would outlast this mirror.
  EXPECT_FALSE(DiffuseReflection::s_InsideRendering);
  // The mirrored eye sits below the lane, and it is back at the source's place after.
  EXPECT_EQ(refl->transform().position(), main->transform().position());
  // The fourth column of the inverted view matrix is the eye's world position. The transform can't
  // show the mirrored place, as it reads y 6 again by now.
  EXPECT_LT(glm::inverse(refl->worldToCameraMatrix())[3].y, 0.0f);

  frame();
  EXPECT_EQ(mirror->m_ReflectionCameras.size(), 1u) << "reused across frames";
  Camera* second = camera("Second", {2, 6, -10}, 1);
  frame();
  EXPECT_EQ(mirror->m_ReflectionCameras.size(), 2u);
  // The map is keyed by the rendering camera, so the second one must not share the first one's
  // reflection camera.
  EXPECT_NE(mirror->m_ReflectionCameras.at(second), refl);
  EXPECT_EQ(mirrorObjects(), 2);
}

TEST_F(ReflectionTest, ChangingTheTextureSizeMakesANewTextureAtTheNextRender) {
  frame();
  const RenderTargetId first = mirror->m_ReflectionTexture;
  EXPECT_EQ(mirror->m_OldReflectionTextureSize, 256);
  // Copied before the next frame, so the comparison sees only what that frame adds.
  const auto allocations = null.stats().deviceAllocations;
  frame();
  EXPECT_EQ(null.stats().deviceAllocations, allocations) << "steady frames reuse texture and cameras";

  mirror->m_TextureSize = 128;
  EXPECT_EQ(mirror->m_ReflectionTexture, first) << "nothing changes before a render";
  frame();
  EXPECT_NE(mirror->m_ReflectionTexture, first);
  EXPECT_EQ(mirror->m_OldReflectionTextureSize, 128);
  EXPECT_EQ(null.stats().liveRenderTargets, 1) << "the old texture is gone";
  EXPECT_EQ(mirror->m_ReflectionCameras.at(main)->pixelRect(), (PixelRect{0, 0, 128, 128}));
}

TEST_F(ReflectionTest, DisablingDestroysTheCamerasAndTextureAndEnablingMakesThemAnew) {
  camera("Second", {2, 6, -10}, 1);
  frame();
  ASSERT_EQ(mirrorObjects(), 2);
  mirror->setEnabled(false);
  EXPECT_TRUE(mirror->m_ReflectionCameras.empty());
  EXPECT_EQ(mirror->m_ReflectionTexture, 0u);
  // The map and the texture id are cleared at once by disabling; the flush comes before the scene
  // and the backend are counted.
  World::flushDestroyed();
  EXPECT_EQ(mirrorObjects(), 0);
  EXPECT_EQ(null.stats().liveRenderTargets, 0);

  frame();
  // The two views here are the main and second cameras, not a mirror pass and one camera.
  EXPECT_EQ(null.stats().views, 2) << "no mirror pass while disabled";
  mirror->setEnabled(true);
  frame();
  EXPECT_EQ(mirror->m_ReflectionCameras.size(), 2u);
  EXPECT_EQ(mirrorObjects(), 2);
}

TEST_F(ReflectionTest, LayerFourIsNeverReflected) {
  mesh("Ball", "ball", 4);
  mesh("Pin", "pin", 3);
  mirror->m_ReflectLayers = 0xFFFFFFFFu;
  frame();
  Camera* refl = mirror->m_ReflectionCameras.at(main);
  // 0x10 is bit 4, the layer the ball is on.
  EXPECT_EQ(refl->cullingMask & 0x10u, 0u);
  EXPECT_NE(refl->cullingMask & layerBit(3), 0u);
  // The mirror pass culls the ball; the camera draws it.
  EXPECT_EQ(null.stats().itemsCulled, 1);

  // Only the layers asked for, still without 4.
  mirror->m_ReflectLayers = layerBit(4) | layerBit(3);
  // The mask is worked out again at each render: bits 4 and 3 asked for (0x18) leave only bit 3
  // (0x08).
  frame();
  EXPECT_EQ(refl->cullingMask, layerBit(3));
}

TEST_F(ReflectionTest, NoPassWithoutAnEnabledRenderer) {
  // Disabled before the first frame, so an empty map proves that no camera was ever made.
  lane->setEnabled(false);
  frame();
  EXPECT_TRUE(mirror->m_ReflectionCameras.empty());
  lane->setEnabled(true);
  // A reflection camera drawing the lane never starts another reflection.
  frame();
  // A nested reflection would show as a second map entry or a third view.
  EXPECT_EQ(mirror->m_ReflectionCameras.size(), 1u);
  EXPECT_EQ(null.stats().views, 2);
}
