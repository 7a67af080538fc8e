// RectTransform: the transform of a UI element. Its rectangle is placed in the parent's
// rectangle by anchors (fractions of the parent), a pivot (fraction of itself), an anchored
// position (pivot offset from the anchor point) and a size delta (size beyond the anchors'
// span). Units are canvas units; the canvas maps them to pixels.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Transform.h"

namespace eng {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // lower-left corner and size
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool contains(glm::vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
};

class RectTransform : public Transform {
 public:
  using Transform::Transform;

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  // The rectangle relative to the pivot, in local units (like a game engine's `rect`).
  Rect rect() const;
  void stretchToParent();  // anchors 0..1, no offsets

  // The parent's rectangle size (the canvas size for a root element).
  glm::vec2 parentSize() const;
  // Canvas-space placement, derived each query: the pivot point and the four corners after
  // the element's own and its ancestors' scale and z rotation. Corners: ll, ul, ur, lr.
  glm::vec2 pivotInCanvas() const;
  void corners(glm::vec2 out[4]) const;
  // The element's axis-aligned bounds in canvas units (for hit-testing and culling).
  Rect canvasRect() const;
  // Maps a canvas point into the element's local rectangle space (inverse of `corners`).
  glm::vec2 canvasToLocal(glm::vec2 p) const;

  // Root size of the canvas this element belongs to; set by the canvas each frame.
  static glm::vec2& rootSize();

 private:
  glm::mat3 localToCanvas() const;
};

}  // namespace eng
