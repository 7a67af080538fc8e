// UIGradient: tints a UI element from `bottomColor` at its lowest vertex to `topColor` at its
// highest, replacing the vertices' own colours, each time the element's mesh is rebuilt.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

class UIGradient : public eng::Component, public eng::IMeshModifier {
  ZK_COMPONENT(UIGradient)
 public:
  using Color32 = std::array<std::uint8_t, 4>;  // r, g, b, a
  Color32 topColor{255, 255, 255, 255};
  Color32 bottomColor{0, 0, 0, 255};

  void configure(const nlohmann::json& j) override;
  // A mesh whose vertices share one height has no top or bottom: it gets the bottom colour.
  void ModifyMesh(std::vector<eng::UIMeshVertex>& vertices) override;
  // The colour at height fraction t (clamped to 0..1), each channel cut to a whole number.
  Color32 ColorAt(float t) const;
};
