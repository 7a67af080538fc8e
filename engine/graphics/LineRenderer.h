// LineRenderer: a polyline of world points drawn as a camera-facing strip, or as one lying
// flat on the floor (the pins' shadow streaks). A segment of zero length draws nothing, so a
// two-point line with equal ends is invisible. A texture runs along the whole line (u from
// its first point to its last) and across it (v).
//
// Scene settings: "width", "color" ("#RRGGBBAA"), "positions" [[x, y, z], ...], "texture"
// (a mesh texture's name; none is plain colour), "alignment" ("view", the default, or "floor").
#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

#include "engine/scene/Component.h"

namespace eng {

class LineRenderer : public Component {
  ZK_COMPONENT(LineRenderer)
 public:
  float width = 0.1f;
  glm::vec4 color{1.0f};
  std::string textureName;
  bool alongFloor = false;
  // Resolved by the scene renderer from textureName.
  TextureId textureId = 0;
  std::uint64_t resolvedEpoch = 0;

  void configure(const nlohmann::json& j) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows or shrinks the point list; new points start at the origin.
  void setPositionCount(int n);
  // An index outside the list is logged and ignored.
  void setPosition(int index, const glm::vec3& p);
  const std::vector<glm::vec3>& positions() const { return positions_; }

 private:
  std::vector<glm::vec3> positions_;
};

}  // namespace eng
