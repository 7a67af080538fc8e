// RectTransform: anchor/pivot layout and the 2D chain of placements up to the canvas.
#include "engine/scene/RectTransform.h"

#include <cmath>
#include <glm/mat3x3.hpp>

#include "engine/scene/GameObject.h"

namespace eng {

namespace {
// The parent's RectTransform, if it has one: every object knows which kind its transform is.
const RectTransform* rectParent(const Transform& t) {
  const Transform* p = t.parent();
  // A parent with a plain Transform gives null here, so its UI children are laid out as if they
  // were root elements.
  return p ? p->gameObject()->rectTransform() : nullptr;
}
}  // namespace

glm::vec2& RectTransform::rootSize() {
  // Handed out by reference so the canvas can overwrite it; until then root elements are laid out
  // in 540 by 960 units.
  static glm::vec2 size{540.0f, 960.0f};
  return size;
}

glm::vec2 RectTransform::parentSize() const {
  if (auto* p = rectParent(*this)) {
    const Rect r = p->rect();
    return {r.width, r.height};
  }
  return rootSize();
}

Rect RectTransform::rect() const {
  const glm::vec2 ps = parentSize();
  // With anchors 0 to 1 in a parent 540 wide, a sizeDelta of -20 gives a width of 520. With equal
  // anchors the span is zero and sizeDelta is the size itself.
  const glm::vec2 size = (anchorMax - anchorMin) * ps + sizeDelta;
  // Puts the pivot at the local origin: a width of 520 with pivot 0.5 starts at x = -260.
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::stretchToParent() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  sizeDelta = glm::vec2(0.0f);
  anchoredPosition = glm::vec2(0.0f);
}

glm::mat3 RectTransform::localToCanvas() const {
  // Placement of this element's pivot in the parent's local (pivot-relative) space.
  glm::vec2 parentLL{0.0f};
  const glm::vec2 ps = parentSize();
  glm::mat3 parentM(1.0f);
  if (auto* p = rectParent(*this)) {
    const Rect pr = p->rect();
    parentLL = {pr.x, pr.y};
    parentM = p->localToCanvas();
  }
  // The pivot picks a point within the anchors' span. In a parent 540 wide with a centred pivot,
  // parentLL.x is -270, so anchors 0 to 1 with pivot 0.25 give -270 + 540 * 0.25 = -135.
  const glm::vec2 anchorRef = parentLL + ps * (anchorMin + (anchorMax - anchorMin) * pivot);
  const glm::vec2 pos = anchorRef + anchoredPosition;
  const float a = glm::radians(localEulerAngles().z);
  const float c = std::cos(a), s = std::sin(a);
  // column-major: translate * rotate * scale
  glm::mat3 m(1.0f);
  m[0] = glm::vec3(c * localScale.x, s * localScale.x, 0.0f);
  m[1] = glm::vec3(-s * localScale.y, c * localScale.y, 0.0f);
  m[2] = glm::vec3(pos, 1.0f);
  // A point goes through the element's own matrix first and then up through its ancestors;
  // swapping the factors would misplace rotated or scaled elements.
  return parentM * m;
}

glm::vec2 RectTransform::pivotInCanvas() const {
  return glm::vec2(localToCanvas() * glm::vec3(0.0f, 0.0f, 1.0f));
}

void RectTransform::corners(glm::vec2 out[4]) const {
  const glm::mat3 m = localToCanvas();
  const Rect r = rect();
  const glm::vec2 pts[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
  for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec3(pts[i], 1.0f));
}

Rect RectTransform::canvasRect() const {
  glm::vec2 c[4];
  corners(c);
  // Rotation or a negative scale can make any corner the lowest or highest, so all four are
  // compared.
  glm::vec2 lo = c[0], hi = c[0];
  for (auto& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 RectTransform::canvasToLocal(glm::vec2 p) const {
  // Needs a non-zero scale on both axes all the way up, as a zero scale leaves a matrix with no
  // inverse.
  return glm::vec2(glm::inverse(localToCanvas()) * glm::vec3(p, 1.0f));
}

}  // namespace eng
