// Particles beyond the cameras' billboards: a burst on a UI rectangle drawn by the UI in its
// place among its siblings, and emission over the distance an emitter moves (the touch
// trail): even spacing, fading, no stroke across a jump, and no new storage once warmed up.
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "GraphicsFixture.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/UiParticles.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIDrawList.h"

using namespace eng;

namespace {

// Tests particles in two ways: as a UI element drawn through the canvas, and as a bare
// ParticleSystem that emits by the distance it is moved. The UI test checks the draw calls of a
// full frame, then builds the draw list itself to look at the burst's quads. The trail tests need
// no world: they set the transform and then call simulate with a fixed step of 1/60 s, which lays
// dots for the way covered since the step before.
GameObject* uiChild(const std::string& name, GameObject* parent) {
  GameObject* g = GameObject::Create(name, &parent->transform(), true);
  g->layer = parent->layer;
  g->rectTransform()->sizeDelta = {100, 100};
  return g;
}

// Ten dots per unit put them 0.1 apart. With no speed they stay where laid, and the fixed life of
// 0.25 s is 15 frames, over which alpha falls from 1 to 0.
ParticleSettings trailSettings() {
  ParticleSettings s;
  s.looping = true;
  s.rateOverDistance = 10.0f;
  s.maxParticles = 1000;
  s.lifetime = {0.25f, 0.25f};
  s.startSpeed = {0.0f, 0.0f};
  s.colorOverLife.keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
  return s;
}

void moveTo(ParticleSystem& ps, glm::vec3 p) { ps.transform = glm::translate(glm::mat4(1.0f), p); }

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

TEST_F(GraphicsTest, ParticlesOnAUiRectangleAreDrawnByTheUiBetweenTheirSiblings) {
  Camera* ui = camera("CameraUI");
  ui->cullingMask = layerBit(5);
  GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
  canvas->layer = 5;
  auto* c = canvas->AddComponent<Canvas>();
  uiChild("Back", canvas)->AddComponent<UIImage>();
  GameObject* burst = uiChild("Burst", canvas);
  burst->rectTransform()->anchoredPosition = {40.0f, -20.0f};
  auto* e = burst->AddComponent<ParticleEmitter>();
  e->configure(nlohmann::json::parse(R"({"bursts": [[0, 6]], "lifetime": 5, "startSpeed": 0, "startSize": 10,
                                         "texture": "particle_spark", "additive": true})"));
  e->system.restart();
  burst->AddComponent<UIParticles>();
  uiChild("Front", canvas)->AddComponent<UIImage>();

  frame();
  EXPECT_EQ(null.stats().drawCalls, 3) << "three UI batches and no camera billboards";

  UIDrawList list;
  UIDrawListBuilder().build(list);
  ASSERT_EQ(list.batches.size(), 3u);
  // Batches follow sibling order: Back, Burst, Front.
  const UIDrawBatch& b = list.batches[1];
  EXPECT_EQ(b.texture.name, "particle_spark");
  EXPECT_TRUE(b.additive);
  ASSERT_EQ(b.quadCount(), 6u);
  CanvasScope scope(c);
  const glm::vec2 pivot = c->canvasToViewport(burst->rectTransform()->pivotInCanvas());
  // A quad has four vertices, with 0 and 2 at opposite corners: their midpoint is the particle's
  // centre and their difference its size. At speed 0 the first particle is still on the pivot.
  const UIDrawVertex* q = &list.vertices[b.firstQuad() * 4];
  EXPECT_NEAR((q[0].position.x + q[2].position.x) * 0.5f, pivot.x, 1e-3f);
  EXPECT_NEAR((q[0].position.y + q[2].position.y) * 0.5f, pivot.y, 1e-3f);
  EXPECT_NEAR(q[2].position.x - q[0].position.x, 10.0f * c->scaleFactor(), 1e-3f);
}

TEST(TrailEmission, AStrokeLaysEvenlySpacedDotsThatFadeAndAJumpLaysNone) {
  ParticleSystem ps(trailSettings());
  moveTo(ps, {0, 0, 0});
  ps.play();
  // At ten per unit these five units would lay 50 dots.
  moveTo(ps, {5, 0, 0});
  ps.simulate(kFrame);
  EXPECT_TRUE(ps.particles().empty()) << "picked up and put down elsewhere: no stroke between";

  moveTo(ps, {6, 0, 0});
  ps.simulate(kFrame);
  const auto& dots = ps.particles();
  ASSERT_EQ(dots.size(), 10u);
  for (std::size_t i = 0; i < dots.size(); ++i) {
    // Newest at the emitter, one spacing apart back along the path, older the further back.
    EXPECT_NEAR(dots[i].position.x, 6.0f - 0.1f * static_cast<float>(i), 1e-4f) << i;
    // Dot i was passed 0.1 * i of a frame before the step's end, so the tenth is 0.9 of a frame
    // old.
    EXPECT_NEAR(dots[i].age, kFrame * 0.1f * static_cast<float>(i), 1e-6f) << i;
  }
  EXPECT_GT(ps.color(dots.front()).a, ps.color(dots.back()).a);

  // Held still: no more dots, and the stroke is gone a lifetime later.
  for (int f = 0; f < 10; ++f) ps.simulate(kFrame);
  EXPECT_EQ(ps.particles().size(), 10u);
  // Ten frames are 0.167 s of 0.25, leaving the newest dot an alpha of about a third.
  EXPECT_LT(ps.color(ps.particles().front()).a, 0.5f);
  // Sixteen frames in all are 0.267 s, past even the newest dot's life.
  for (int f = 0; f < 6; ++f) ps.simulate(kFrame);
  EXPECT_TRUE(ps.particles().empty());
}

TEST(TrailEmission, ASteadyStrokeKeepsItsStorage) {
  ParticleSystem ps(trailSettings());
  ps.play();
  const auto circle = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      const float a = static_cast<float>(f) * 0.2f;
      moveTo(ps, {std::cos(a), std::sin(a), 5.0f});
      ps.simulate(kFrame);
    }
  };
  // Two seconds are eight lifetimes, so the number of live dots has levelled off before the
  // storage is noted.
  circle(120);
  ASSERT_FALSE(ps.particles().empty());
  const Particle* storage = ps.particles().data();
  const std::size_t capacity = ps.particles().capacity();
  circle(240);
  EXPECT_EQ(ps.particles().data(), storage);
  EXPECT_EQ(ps.particles().capacity(), capacity);
}
