// MeshRenderer: draws one of the asset source's meshes with one material. The mesh and
// texture are uploaded once per renderer by name and shared by every object that names them.
// Components that must act just before the object is drawn by a camera (the lane's mirror)
// implement WillRenderObject on the same object.
//
// Scene settings: "mesh" (content mesh), "texture" (content texture; default the mesh's own),
// "shader" ("Lit" | "Unlit" | "UnlitTransparent" | "LaneReflective"), "color" ("#RRGGBBAA"),
// "specular", "gloss", "environment" (how much of the hall it mirrors), "reflectionStrength",
// "textureScale" [u, v], "renderQueue".
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class Camera;

class WillRenderObject {
 public:
  virtual ~WillRenderObject() = default;
  // Once per camera that is about to draw the object, before that camera's view is drawn.
  virtual void OnWillRenderObject(Camera& current) = 0;
};

class MeshRenderer : public Component {
  ZK_COMPONENT(MeshRenderer)
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& o);

  std::string meshName;
  std::string textureName;  // empty: the asset source's texture for the mesh
  // Shows another texture from the next frame on (the lane ball wears each player's ball).
  void setTexture(std::string name) {
    textureName = std::move(name);
    resolvedEpoch = 0;
  }
  Material material;

  void configure(const nlohmann::json& j) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The renderer's materials (one); the lane's mirror writes "_ReflectionTex" into them.
  std::span<Material> sharedMaterials() { return {&material, 1}; }
  // Calls OnWillRenderObject on every component of this object that has it.
  void notifyWillRender(Camera& current) const;

  // GPU handles, resolved by the SceneRenderer whose epoch they belong to.
  MeshId meshId = 0;
  MeshId coarseMeshId = 0;  // 0: meshId is drawn at every size and in the mirror too
  std::uint64_t resolvedEpoch = 0;
};

}  // namespace eng
