// DemoScene: a small alley that exercises every renderer feature — a reflective wooden lane,
// lit pins and a ball above it, a gradient sky, line renderers, a particle burst and a UI
// layer. The render demo shows it and the render benchmark times it.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/PlanarReflection.h"
#include "engine/render/Renderer.h"
#include "engine/render/UIQuads.h"

namespace eng::demo {

struct DemoDetail {
  int pinSegments = 24;     // around each pin
  int sphereSegments = 32;  // around the ball
  int uiQuads = 60;         // small tiles in the UI layer besides the panels
};

class DemoScene {
 public:
  DemoScene(Renderer& renderer, DemoDetail detail = {});
  ~DemoScene();
  DemoScene(const DemoScene&) = delete;
  DemoScene& operator=(const DemoScene&) = delete;

  // Moves the ball and the camera and runs the particles to `seconds` after the start.
  void update(float seconds, float dt);
  // One whole frame into the screen: reflection, the view, lines, particles, UI.
  void render(const PixelRect& viewport);

  int sceneTriangles() const { return sceneTriangles_; }

 private:
  MeshId addMesh(const MeshData& mesh);
  TextureId addTexture(const Image& image, const TextureParams& params);
  void buildUI(const PixelRect& viewport);

  Renderer& renderer_;
  DemoDetail detail_;
  std::vector<MeshId> meshes_;
  std::vector<TextureId> textures_;
  // Materials live in a stable block: draw items point at them.
  std::unique_ptr<Material[]> materials_;
  Material* lane_ = nullptr;
  Material* trail_ = nullptr;
  Material* sparks_ = nullptr;
  std::vector<DrawItem> items_;
  std::size_t ballItem_ = 0, shadowItem_ = 0;
  PlanarReflection reflection_;
  ParticleSystem burst_;
  std::vector<glm::vec3> trailPoints_;
  std::vector<glm::vec3> shadowPoints_;
  UIQuadList ui_;
  TextureId roundedTex_ = 0;
  Lighting lighting_;
  CameraView camera_;
  float time_ = 0.0f;
  int sceneTriangles_ = 0;
};

}  // namespace eng::demo
