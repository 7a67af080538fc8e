// HorizontalLayoutGroup: lines up the active children of a UI rectangle in a row centred on
// it, a fixed step apart, so a row with a button hidden stays centred (the main menu's icons).
// Each child keeps its own height and y; only its anchored x is set, every frame.
//
// Scene settings: "spacing" (distance between neighbouring children's centres, default 100).
#pragma once
#include "engine/scene/Component.h"

namespace eng {

class HorizontalLayoutGroup : public Component {
  ZK_COMPONENT(HorizontalLayoutGroup)
 public:
  float spacing = 100.0f;

  void configure(const nlohmann::json& j) override;
  void Start() override { Arrange(); }
  void LateUpdate() override { Arrange(); }
  void Arrange();
};

}  // namespace eng
