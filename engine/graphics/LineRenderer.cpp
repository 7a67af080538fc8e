// LineRenderer: scene settings and its points.
#include "engine/graphics/LineRenderer.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/graphics/Registry.h"
#include "engine/ui/UiJson.h"

namespace eng {

// Reads a line's look and points from scene settings and lets code change the points afterwards.
// Enabled lines are kept in a registry.
void LineRenderer::configure(const nlohmann::json& j) {
  uijson::read(j, "width", width);
  uijson::readColor(j, "color", color);
  uijson::read(j, "texture", textureName);
  if (auto a = j.find("alignment"); a != j.end()) {
    // An unknown word is reported and leaves the alignment as it was.
    if (*a == "floor" || *a == "view") alongFloor = *a == "floor";
    else uijson::badKey("alignment", a->dump());
  }
  auto it = j.find("positions");
  if (it == j.end()) return;
  if (!it->is_array()) {
    uijson::badKey("positions", it->dump());
    return;
  }
  // Cleared only once a real array is at hand, so a missing or malformed "positions" keeps the old
  // points. A bad entry is reported and skipped, and later points move up: three entries with a
  // bad second one give two points.
  positions_.clear();
  for (const auto& p : *it) {
    if (p.is_array() && p.size() == 3 && p[0].is_number() && p[1].is_number() && p[2].is_number())
      positions_.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    else
      uijson::badKey("positions", p.dump());
  }
}

void LineRenderer::OnEnable() { Registry<LineRenderer>::add(this); }
void LineRenderer::OnDisable() { Registry<LineRenderer>::remove(this); }
void LineRenderer::OnDestroy() { Registry<LineRenderer>::remove(this); }

// A negative count is taken as 0 and empties the line.
void LineRenderer::setPositionCount(int n) { positions_.resize(static_cast<size_t>(std::max(n, 0))); }

void LineRenderer::setPosition(int index, const glm::vec3& p) {
  // setPosition() never grows the line, so setPositionCount() has to make room first.
  if (index < 0 || index >= positionCount()) {
    log::warn("LineRenderer: no point " + std::to_string(index) + " of " + std::to_string(positionCount()));
    return;
  }
  positions_[static_cast<size_t>(index)] = p;
}

}  // namespace eng
