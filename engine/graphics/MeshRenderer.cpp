// MeshRenderer: scene settings and the live list the renderer walks.
#include "engine/graphics/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/graphics/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiJson.h"

namespace eng {

// A copy is a fresh renderer: it resolves its own handles and finds its own listeners.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o), meshName(o.meshName), textureName(o.textureName), material(o.material) {
  material.mainTexture = 0;
  material.reflectionTexture = 0;
}

void MeshRenderer::configure(const nlohmann::json& j) {
  uijson::read(j, "mesh", meshName);
  uijson::read(j, "texture", textureName);
  uijson::readEnum(j, "shader", material.shader,
                   {{"Lit", ShaderKind::Lit},
                    {"Unlit", ShaderKind::Unlit},
                    {"UnlitTransparent", ShaderKind::UnlitTransparent},
                    {"LaneReflective", ShaderKind::LaneReflective}});
  if (material.shader == ShaderKind::UnlitTransparent) {
    material.blend = BlendMode::Alpha;
    material.depthWrite = false;
  }
  uijson::readColor(j, "color", material.color);
  uijson::read(j, "specular", material.specular);
  uijson::read(j, "gloss", material.gloss);
  uijson::read(j, "environment", material.environment);
  uijson::read(j, "reflectionStrength", material.reflectionStrength);
  uijson::read(j, "textureScale", material.textureScale);
  uijson::read(j, "renderQueue", material.renderQueue);
  resolvedEpoch = 0;
}

void MeshRenderer::notifyWillRender(Camera& current) const {
  // By index: a listener may add components to its own object.
  const auto& comps = gameObject()->components();
  for (std::size_t i = 0; i < comps.size(); ++i)
    if (auto* w = componentAs<WillRenderObject>(comps[i].get()); w && comps[i]->enabled()) w->OnWillRenderObject(current);
}

void MeshRenderer::OnEnable() { Registry<MeshRenderer>::add(this); }

void MeshRenderer::OnDisable() { Registry<MeshRenderer>::remove(this); }
void MeshRenderer::OnDestroy() { Registry<MeshRenderer>::remove(this); }

}  // namespace eng
