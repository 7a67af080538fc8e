// CPU-side effects: particle emission and life, line-renderer and billboard quads, UI
// batching and 9-slices, the letterbox rectangle and the procedural UI textures.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DynamicGeometry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureGen.h"
#include "engine/render/UIQuads.h"
#include "engine/render/window/Window.h"

using namespace eng;

namespace {

ParticleSettings burstSettings() {
  ParticleSettings s;
  s.duration = 1.0f;
  s.bursts = {{0.0f, 20}, {0.5f, 5}};
  s.lifetime = {2.0f, 2.0f};
  s.startSpeed = {0.0f, 0.0f};
  return s;
}

}  // namespace

TEST(ParticleSystem, BurstsFireOnTheirTimeAndTheCycleEnds) {
  ParticleSystem ps(burstSettings());
  ps.restart();
  EXPECT_EQ(ps.particles().size(), 20u);  // the burst at 0 is there before any step
  ps.simulate(0.4f);
  EXPECT_EQ(ps.particles().size(), 20u);
  ps.simulate(0.2f);
  EXPECT_EQ(ps.particles().size(), 25u);
  ps.simulate(0.5f);
  EXPECT_FALSE(ps.isPlaying());  // not looping: emission stops after one cycle
  EXPECT_TRUE(ps.isAlive());
  ps.simulate(2.0f);
  EXPECT_TRUE(ps.particles().empty());
  EXPECT_FALSE(ps.isAlive());
}

TEST(ParticleSystem, LoopingBurstsRepeatEvenAcrossALongStep) {
  ParticleSettings s = burstSettings();
  s.looping = true;
  s.lifetime = {10.0f, 10.0f};
  ParticleSystem ps(s);
  ps.restart();
  ps.simulate(2.25f);  // wraps twice: bursts at 0.5, 1.0, 1.5, 2.0 on top of the first 20
  EXPECT_EQ(ps.particles().size(), 20u + 5u + 20u + 5u + 20u);
}

TEST(ParticleSystem, RateAccumulatesFractionsAndMaxParticlesCaps) {
  ParticleSettings s;
  s.duration = 10.0f;
  s.rateOverTime = 30.0f;
  s.lifetime = {100.0f, 100.0f};
  ParticleSystem ps(s);
  ps.play();
  for (int i = 0; i < 60; ++i) ps.simulate(1.0f / 60.0f);  // half a particle per frame
  EXPECT_NEAR(static_cast<double>(ps.particles().size()), 30.0, 1.0);
  ps.settings.maxParticles = 40;
  ps.simulate(5.0f);
  EXPECT_EQ(ps.particles().size(), 40u);
  ps.stop();
  ps.simulate(1.0f);
  EXPECT_EQ(ps.particles().size(), 40u);  // stopped: the living keep living
}

TEST(ParticleSystem, GravityAndValuesOverLife) {
  ParticleSettings s = burstSettings();
  s.bursts = {{0.0f, 1}};
  s.startSpeed = {4.0f, 4.0f};
  s.coneAngleDegrees = 0.0f;  // straight up
  s.gravity = {0.0f, -10.0f, 0.0f};
  s.startSize = {2.0f, 2.0f};
  s.startColor = {{1, 0, 0, 1}, {1, 0, 0, 1}};
  s.colorOverLife.keys = {{0.0f, glm::vec4(1)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
  s.sizeOverLife.keys = {{0.0f, 1.0f}, {0.5f, 0.5f}, {1.0f, 0.0f}};
  ParticleSystem ps(s);
  ps.restart();
  for (int i = 0; i < 100; ++i) ps.simulate(0.01f);  // 1 s: half its life
  const Particle& p = ps.particles().at(0);
  // Semi-implicit Euler with a 0.01 s step: v = 4 - 10, y = sum of v after each step.
  EXPECT_NEAR(p.velocity.y, -6.0f, 1e-3f);
  EXPECT_NEAR(p.position.y, 4.0f - 5.0f - 0.05f, 1e-3f);
  EXPECT_NEAR(ps.color(p).a, 0.5f, 1e-3f);
  EXPECT_NEAR(ps.color(p).r, 1.0f, 1e-6f);
  EXPECT_NEAR(ps.size(p), 1.0f, 1e-3f);  // 2 x 0.5
}

TEST(ParticleSystem, LocalSpaceFollowsTheEmitterWorldSpaceStaysBehind) {
  for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
    ParticleSettings s = burstSettings();
    s.bursts = {{0.0f, 1}};
    s.space = space;
    ParticleSystem ps(s);
    ps.transform = glm::translate(glm::mat4(1.0f), {10, 0, 0});
    ps.restart();
    ps.transform = glm::translate(glm::mat4(1.0f), {0, 0, 5});
    const glm::vec3 at = ps.worldPosition(ps.particles().at(0));
    EXPECT_EQ(at, space == SimulationSpace::Local ? glm::vec3(0, 0, 5) : glm::vec3(10, 0, 0));
  }
}

TEST(ParticleSystem, SameSeedSameParticles) {
  ParticleSettings s = burstSettings();
  s.startSpeed = {1.0f, 9.0f};
  s.coneAngleDegrees = 180.0f;
  ParticleSystem a(s, 5), b(s, 5), c(s, 6);
  a.restart();
  b.restart();
  c.restart();
  EXPECT_EQ(a.particles().at(7).velocity, b.particles().at(7).velocity);
  EXPECT_NE(a.particles().at(7).velocity, c.particles().at(7).velocity);
}

TEST(LineQuads, SegmentsFaceTheCameraAndShareTheirJoints) {
  const glm::vec3 pts[] = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
  const Polyline line{pts, 2.0f, {1, 0, 0, 1}};
  std::vector<Vertex> out;
  appendLineQuads({0, 50, 5}, std::span(&line, 1), out);  // seen from straight above
  ASSERT_EQ(out.size(), 8u);
  // The first segment runs along z: its edges sit one half-width either side in x.
  EXPECT_NEAR(std::abs(out[0].position.x), 1.0f, 1e-5f);
  EXPECT_NEAR(out[0].position.y, 0.0f, 1e-5f);
  // The joint at (0, 0, 10): the second quad starts exactly where the first ends.
  EXPECT_EQ(out[1].position, out[4].position);
  EXPECT_EQ(out[2].position, out[7].position);
  EXPECT_EQ(out[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_NEAR(out[1].uv.x, 0.5f, 1e-6f);  // half the length is done at the joint
}

TEST(LineQuads, AFloorStripLiesFlatWhereverTheCameraIs) {
  // A lying pin's shadow along x, seen from low behind: it stays on the floor, a half-width
  // either side in z, instead of standing up to face the eye.
  const glm::vec3 pts[] = {{0, 0.01f, 0}, {3, 0.01f, 0}};
  const Polyline line{pts, 1.5f, glm::vec4(1), {0, 1, 0}};
  std::vector<Vertex> out;
  appendLineQuads({1, 2, -20}, std::span(&line, 1), out);
  ASSERT_EQ(out.size(), 4u);
  for (const Vertex& v : out) {
    EXPECT_NEAR(v.position.y, 0.01f, 1e-5f);
    EXPECT_NEAR(std::abs(v.position.z), 0.75f, 1e-5f);
  }
}

TEST(LineQuads, ZeroLengthAndSinglePointLinesDrawNothing) {
  // A standing pin's shadow: both ends at the same spot.
  const glm::vec3 same[] = {{1, 0.92f, 3}, {1, 0.92f, 3}};
  const glm::vec3 one[] = {{0, 0, 0}};
  const Polyline lines[] = {{same, 0.5f, glm::vec4(1)}, {one, 0.5f, glm::vec4(1)}};
  std::vector<Vertex> out;
  appendLineQuads({0, 10, -10}, lines, out);
  EXPECT_TRUE(out.empty());
}

TEST(Billboards, SquaresFaceTheCameraAtTheParticleSize) {
  ParticleSettings s = burstSettings();
  s.bursts = {{0.0f, 3}};
  s.startSize = {2.0f, 2.0f};
  ParticleSystem ps(s);
  ps.restart();
  const glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 10), glm::vec3(0), glm::vec3(0, 1, 0));
  std::vector<Vertex> out;
  appendBillboards(view, ps, out);
  ASSERT_EQ(out.size(), 12u);
  EXPECT_EQ(out[0].position, glm::vec3(-1, -1, 0));
  EXPECT_EQ(out[2].position, glm::vec3(1, 1, 0));
}

TEST(UIQuadList, BatchesBreakOnlyOnTextureAlphaOrScissor) {
  UIQuadList ui;
  for (int i = 0; i < 300; ++i) ui.quad({{0, 0}, {10, 10}}, glm::vec4(1));
  ui.setTexture(7);
  ui.quad({{0, 0}, {10, 10}}, glm::vec4(1));
  ui.setScissor({0, 0, 50, 50});
  ui.quad({{0, 0}, {10, 10}}, glm::vec4(1));
  ui.setAlpha(UIAlpha::Premultiplied);
  ui.quad({{0, 0}, {10, 10}}, glm::vec4(1));
  ASSERT_EQ(ui.batches().size(), 4u);
  EXPECT_EQ(ui.vertices().size(), 303u * 4u);
  EXPECT_EQ(ui.batches()[0].quadCount, 300u);
  EXPECT_EQ(ui.batches()[1].texture, 7u);
  EXPECT_EQ(ui.batches()[2].firstQuad, 301u);
  EXPECT_EQ(ui.batches()[3].alpha, UIAlpha::Premultiplied);
}

TEST(UIQuadList, QuadCornersAndNineSlice) {
  UIQuadList ui;
  ui.quad({{10, 20}, {30, 60}}, {{0.25f, 0.0f}, {0.75f, 1.0f}},
          CornerColors::vertical({1, 0, 0, 1}, {0, 0, 1, 1}));
  const auto& v = ui.vertices();
  // Lower-left first; the bottom edge reads the bottom of the image (v = 1).
  EXPECT_EQ(v[0].position, glm::vec2(10, 20));
  EXPECT_EQ(v[0].uv, glm::vec2(0.25f, 1.0f));
  EXPECT_EQ(v[2].position, glm::vec2(30, 60));
  EXPECT_EQ(v[2].uv, glm::vec2(0.75f, 0.0f));
  EXPECT_EQ(v[0].color[0], 255);
  EXPECT_EQ(v[3].color[2], 255);

  ui.clear();
  ui.nineSlice({{0, 0}, {200, 100}}, {64, 64}, 16, glm::vec4(1));
  ASSERT_EQ(ui.vertices().size(), 9u * 4u);
  // The lower-left corner keeps its 16 pixels and its 16/64 of the texture.
  EXPECT_EQ(ui.vertices()[2].position, glm::vec2(16, 16));
  EXPECT_EQ(ui.vertices()[2].uv, glm::vec2(0.25f, 0.75f));
  ui.clear();
  // Too small for the corners: they shrink and the middle row and column vanish.
  ui.nineSlice({{0, 0}, {20, 20}}, {64, 64}, 16, glm::vec4(1));
  EXPECT_EQ(ui.vertices().size(), 4u * 4u);
}

TEST(Letterbox, KeepsNineBySixteenCentred) {
  struct Case {
    glm::ivec2 drawable;
    PixelRect expected;
  };
  const Case cases[] = {
      {{540, 960}, {0, 0, 540, 960}},       // exact
      {{1920, 1080}, {656, 0, 607, 1080}},  // landscape: bars left and right
      {{540, 1200}, {0, 120, 540, 960}},    // taller: bars top and bottom
      {{0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(letterbox(c.drawable), c.expected) << c.drawable.x;
}

TEST(TextureGen, RoundedRectIsSolidInsideAndClearInTheCorner) {
  const Image img = makeRoundedRectImage(64, 32, 12);
  ASSERT_EQ(img.width, 64);
  ASSERT_EQ(img.height, 32);
  EXPECT_EQ(img.at(32, 16)[3], 255);  // centre
  EXPECT_EQ(img.at(0, 16)[3], 255);   // straight edge
  EXPECT_EQ(img.at(0, 0)[3], 0);      // corner cut away
  EXPECT_EQ(img.at(63, 31)[3], 0);
  const int edge = img.at(3, 3)[3];  // on the arc: partly covered
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 255);
  const Image dot = makeSoftDotImage(32);
  EXPECT_GT(dot.at(16, 16)[3], 240);
  EXPECT_EQ(dot.at(0, 0)[3], 0);
}
