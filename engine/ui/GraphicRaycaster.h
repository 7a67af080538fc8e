// GraphicRaycaster: the switch that lets pointer hits reach the graphics of its tree. The
// nearest raycaster above a graphic decides (disabled: no hits); a graphic with none above
// it never takes a hit. An overlay gets its own, switched on only while it is shown.
// Scene settings: none beyond "enabled" of every component.
#pragma once
#include "engine/ui/UIBehaviour.h"

namespace eng {

class GraphicRaycaster : public UIBehaviour {
  ZK_COMPONENT(GraphicRaycaster)
 public:
  // Whether pointer hits reach graphics of this object's tree.
  static bool allowsHits(const GameObject* obj);
  // The same, given the answer for the object's parent.
  static bool allowsHits(const GameObject* obj, bool parentAllows);
};

}  // namespace eng
