// UiTree: the walk over a canvas's tree that drawing and hit-testing share. It lists what a
// canvas shows in draw order (parents before children, siblings in order), each with the
// clip rectangle of the masks above it, its fade-group alpha and whether it takes hits;
// nested canvases with their own sorting are left to their own walk.
#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/scene/RectTransform.h"

namespace eng {

class Canvas;
class Graphic;
class InputField;

struct UiItem {
  Graphic* graphic = nullptr;        // a graphic, or
  InputField* caretOf = nullptr;     // the caret of a focused input field
  const RectTransform* rect = nullptr;  // the rectangle the mesh is local to
  Rect clip;                          // canvas units; meaningful when `clipped`
  bool clipped = false;
  float alpha = 1.0f;                 // the fade groups' product
  bool hittable = false;
};

// Call inside a CanvasScope of the canvas.
std::vector<UiItem> collectUiItems(const Canvas& canvas);

// The map from an element's local units to canvas units: origin + x * axisX + y * axisY.
struct UiPlacement {
  glm::vec2 origin{0.0f}, axisX{1.0f, 0.0f}, axisY{0.0f, 1.0f};
  bool valid = false;  // false when the element is scaled to nothing
  glm::vec2 apply(glm::vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
};
UiPlacement placementOf(const RectTransform& rt);

}  // namespace eng
