// Slider: a value between `minValue` and `maxValue` set by pressing or dragging along it, left
// to right. The fill rectangle spans from the left to the value and the handle sits at it
// (both by their anchors, inside their parents); a press on the handle keeps the finger's
// offset, so the handle does not jump. The drag starts at once, without the drag threshold.
//
// Scene settings, besides those of every control: "minValue", "maxValue", "wholeNumbers",
// "value", "fillRect" and "handleRect" (paths to the rectangles).
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Slider : public Selectable {
  ZK_COMPONENT(Slider)
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;
  UiRef<RectTransform> fillRect;
  UiRef<RectTransform> handleRect;

  void configure(const nlohmann::json& j) override;
  void OnEnable() override;

  float value() const { return value_; }
  void setValue(float v) { set(v, true); }
  void SetValueWithoutNotify(float v) { set(v, false); }
  float normalizedValue() const;
  void setNormalizedValue(float t);

  bool handlesEvent(PointerEventType type) const override;
  void onPointerEvent(PointerEventType type, PointerEventData& data) override;

 protected:
  void resolveReferences() override;

 private:
  void set(float v, bool notify);
  float clampValue(float v) const;
  void updateVisuals();
  void dragTo(const PointerEventData& data);
  // The rectangle the value maps across: the handle's parent, else the fill's parent.
  RectTransform* track() const;

  float value_ = 0.0f;
  float offset_ = 0.0f;  // the press's distance from the handle's centre, local units
};

}  // namespace eng
