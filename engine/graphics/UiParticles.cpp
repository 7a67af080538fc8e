// UIParticles: the emitter's particles as turned quads in the rectangle's units.
#include "engine/graphics/UiParticles.h"

#include <cmath>

#include "engine/graphics/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiJson.h"

namespace eng {

// Each mesh rebuild walks the particles of the emitter on the same object and appends one turned
// quad for each; without an emitter there are no quads and the texture is the default one.
UIParticles::UIParticles() { raycastTarget = false; }

void UIParticles::configure(const nlohmann::json& j) {
  Graphic::configure(j);
  uijson::read(j, "aspect", aspect);
}

ParticleEmitter* UIParticles::emitter() const {
  return gameObject() ? gameObject()->GetComponent<ParticleEmitter>() : nullptr;
}

UiTexture UIParticles::texture() const {
  const ParticleEmitter* e = emitter();
  if (!e || e->textureName.empty()) return {};
  return {UiTexture::Kind::Sprite, e->textureName, nullptr, 0};
}

void UIParticles::populateMesh(std::vector<UIMeshVertex>& out, float) {
  const ParticleEmitter* e = emitter();
  if (!e) return;
  const ParticleSystem& ps = e->system;
  additive = e->material.blend == BlendMode::Additive;
  // Same corner order as kCorner, with v running downwards: the lower-left corner takes (0, 1).
  static constexpr glm::vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  static constexpr glm::vec2 kCorner[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  for (const Particle& p : ps.particles()) {
    const glm::vec2 centre(ps.worldPosition(p));
    const float size = ps.size(p);
    // This holds the full width and height, because kCorner is already ±0.5: size 10 with aspect
    // 0.5 puts the corners at ±2.5 and ±5.
    const glm::vec2 half(size * aspect, size);
    const float c = std::cos(p.rotation), s = std::sin(p.rotation);
    glm::vec2 at[4];
    for (int k = 0; k < 4; ++k) {
      const glm::vec2 q = kCorner[k] * half;
      // Scaling comes before turning, so a strip keeps its proportions at every angle.
      at[k] = centre + glm::vec2(q.x * c - q.y * s, q.x * s + q.y * c);
    }
    uimesh::quad(out, at, kUv, ps.color(p) * color);
  }
}

}  // namespace eng
