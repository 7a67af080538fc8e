// A clean world with a null renderer behind an installed SceneRenderer, and builders for
// cameras and mesh objects.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/CatalogueAssets.h"
#include "engine/graphics/AssetSource.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SceneRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiScreen.h"

// Gives a graphics test an empty world with one scene, a catalogue as asset source and a
// SceneRenderer that draws into a null renderer, so frames are judged by recorded statistics
// instead of pixels. SetUp resets the world before installing anything, so nothing carries over
// from an earlier test. A test builds its objects with the static builders, calls frame() and then
// reads null.stats().
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::World::reset();
    eng::UiScreen::reset();
    eng::World::createScene("graphics");
    eng::AssetSource::install(&catalogue);
    scene = std::make_unique<eng::SceneRenderer>(null);
    eng::SceneRenderer::install(scene.get());
  }
  void TearDown() override {
    // Objects go while the scene renderer is still alive, and the asset source is taken out last.
    eng::World::reset();
    scene.reset();
    eng::AssetSource::install(nullptr);
  }

  // A camera at `pos` looking along +z.
  static eng::Camera* camera(const std::string& name, glm::vec3 pos = {0, 2, -10}, float depth = 0) {
    eng::GameObject* g = eng::GameObject::Create(name);
    g->transform().setPosition(pos);
    auto* c = g->AddComponent<eng::Camera>();
    c->depth = depth;
    return c;
  }
  static eng::MeshRenderer* mesh(const std::string& name, const std::string& meshName, int layer = 0) {
    eng::GameObject* g = eng::GameObject::Create(name);
    g->layer = layer;
    auto* r = g->AddComponent<eng::MeshRenderer>();
    r->meshName = meshName;
    return r;
  }
  void frame() {
    scene->renderFrame({540, 960}, {0, 0, 540, 960});
    eng::World::flushDestroyed();
  }

  content::CatalogueAssets catalogue;
  // Declared before scene, which is built on it, so it is destroyed after it.
  eng::NullRenderer null;
  std::unique_ptr<eng::SceneRenderer> scene;
};
