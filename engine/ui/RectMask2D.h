// RectMask2D: clips the graphics below it, and the pointer hits on them, to its own
// rectangle (its axis-aligned bounds on the canvas). Masks inside masks clip to the overlap.
// A scroll area's viewport carries one. Scene settings: none.
#pragma once
#include "engine/ui/UIBehaviour.h"

namespace eng {

class RectMask2D : public UIBehaviour {
  ZK_COMPONENT(RectMask2D)
};

}  // namespace eng
