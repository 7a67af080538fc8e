// Graphic: mesh rebuilding, the modifier hook and the shared quad writers.
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiJson.h"

namespace eng {

// mesh() rebuilds on every call: populateMesh fills a kept buffer, active modifiers on the same
// object change it in component order, and the revision goes up. The returned reference points at
// that buffer, so the next call overwrites its contents.
void Graphic::configure(const nlohmann::json& j) {
  uijson::readColor(j, "color", color);
  uijson::read(j, "raycastTarget", raycastTarget);
  uijson::read(j, "maskable", maskable);
  uijson::read(j, "additive", additive);
}

const std::vector<UIMeshVertex>& Graphic::mesh(float canvasScale) {
  mesh_.clear();
  populateMesh(mesh_, canvasScale);
  if (gameObject())
    for (auto& c : gameObject()->components())
      if (auto* m = componentAs<IMeshModifier>(c.get()); m && c->isActiveAndEnabled()) {
        m->ModifyMesh(mesh_);
        // Ten vertices become 10 / 4 * 4 = 8. Trimming after each modifier means the next one also
        // receives whole quads.
        mesh_.resize(mesh_.size() / 4 * 4);  // a modifier that broke a quad loses it
      }
  ++revision_;
  return mesh_;
}

bool Graphic::hitLocal(glm::vec2 local) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->rect().contains(local);
}

namespace uimesh {

void quad(std::vector<UIMeshVertex>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvLow, glm::vec2 uvHigh,
          const glm::vec4& color) {
  // Since v = 0 is the top row, an upright full image needs uvLow (0, 1) and uvHigh (1, 0).
  out.push_back({min, uvLow, color});
  out.push_back({{max.x, min.y}, {uvHigh.x, uvLow.y}, color});
  out.push_back({max, uvHigh, color});
  out.push_back({{min.x, max.y}, {uvLow.x, uvHigh.y}, color});
}

void quad(std::vector<UIMeshVertex>& out, const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], const glm::vec4& color) {
  for (int i = 0; i < 4; ++i) out.push_back({p[i], uv[i], color});
}

}  // namespace uimesh

}  // namespace eng
