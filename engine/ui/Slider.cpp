// Slider: value clamping, the fill and handle layout, and dragging.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiJson.h"

namespace eng {

// Turns presses and drags into a value and shows it by moving the anchors of the fill and handle
// rectangles. A pointer event reaches dragTo, which measures the pointer along the track and hands
// a 0..1 fraction to setNormalizedValue; from there set clamps, redraws and notifies. The starting
// value is stored as read and clamped only in OnEnable, once the limits and wholeNumbers are
// known.
void Slider::configure(const nlohmann::json& j) {
  Selectable::configure(j);
  uijson::read(j, "minValue", minValue);
  uijson::read(j, "maxValue", maxValue);
  uijson::read(j, "wholeNumbers", wholeNumbers);
  uijson::read(j, "value", value_);
  std::string path;
  uijson::read(j, "fillRect", path);
  if (!path.empty()) fillRect.setPath(path);
  path.clear();
  uijson::read(j, "handleRect", path);
  if (!path.empty()) handleRect.setPath(path);
}

void Slider::resolveReferences() {
  Selectable::resolveReferences();
  fillRect.resolve(gameObject());
  handleRect.resolve(gameObject());
  // Runs after the handle is resolved, because a control still without a target graphic tints the
  // handle's.
  if (!targetGraphic && handleRect) targetGraphic = handleRect->gameObject()->GetComponent<Graphic>();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  value_ = clampValue(value_);
  updateVisuals();
}

float Slider::clampValue(float v) const {
  // The limits are sorted because std::clamp needs lo <= hi, so minValue 10 with maxValue 0 still
  // works. NaN would pass through the clamp unchanged, so it is replaced by the lower limit first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero below. Reversed limits work: from 10 to 0, a value of 7.5
  // gives -2.5 / -10 = 0.25.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::set(float v, bool notify) {
  const float c = clampValue(v);
  // Dragging within the same whole number ends here, so listeners hear of real changes only.
  if (c == value_) return;
  value_ = c;
  updateVisuals();
  if (notify) onValueChanged.invoke(value_);
}

void Slider::updateVisuals() {
  const float t = normalizedValue();
  if (fillRect) {
    fillRect->anchorMin.x = 0.0f;
    fillRect->anchorMax.x = t;
  }
  if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

RectTransform* Slider::track() const {
  if (handleRect && handleRect->parent()) return dynamic_cast<RectTransform*>(handleRect->parent());
  if (fillRect && fillRect->parent()) return dynamic_cast<RectTransform*>(fillRect->parent());
  return rectTransform();
}

void Slider::dragTo(const PointerEventData& data) {
  RectTransform* t = track();
  if (!t) return;
  const glm::vec2 local = windowToLocal(*t, data.position);
  CanvasScope scope(gameObject());
  const Rect r = t->rect();
  // A track without width cannot map a position; the negated test also catches a NaN width.
  if (!(r.width > 0.0f) || !std::isfinite(local.x)) return;
  // For a track starting at x = -50 and 200 wide, a pointer at 60 with offset 10 gives (60 - 10 +
  // 50) / 200 = 0.5.
  setNormalizedValue((local.x - offset_ - r.x) / r.width);
}

bool Slider::handlesEvent(PointerEventType type) const {
  return type == PointerEventType::Drag || type == PointerEventType::BeginDrag || Selectable::handlesEvent(type);
}

void Slider::onPointerEvent(PointerEventType type, PointerEventData& data) {
  Selectable::onPointerEvent(type, data);
  if (data.button != 0 || !IsInteractable()) return;
  if (type == PointerEventType::PointerDown) {
    data.useDragThreshold = false;
    offset_ = 0.0f;
    if (handleRect) {
      const glm::vec2 inHandle = windowToLocal(*handleRect, data.position);
      CanvasScope scope(gameObject());
      const Rect hr = handleRect->rect();
      // A press 4 units right of the handle's centre stores 4; a press elsewhere leaves 0, which
      // brings the centre to the pointer.
      if (hr.contains(inHandle)) offset_ = inHandle.x - hr.center().x;
    }
    dragTo(data);
  } else if (type == PointerEventType::Drag) {
    dragTo(data);
  }
}

}  // namespace eng
