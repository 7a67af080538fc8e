// ScrollRect: a scrolling area. Dragging moves `content` inside `viewport` (default: this
// object), vertically unless told otherwise; let go, it glides on with inertia and, when
// dragged past its bounds, springs back (Elastic, a rubber band while dragging) or never
// goes past them (Clamped). It runs on unscaled time. Give the viewport a RectMask2D so
// the rows outside are clipped, for drawing and for hits. A drag that starts on a button
// in the list scrolls the list and does not click the button.
//
// Scene settings: "content", "viewport" (paths), "horizontal", "vertical", "movementType"
// ("Unrestricted" | "Elastic" | "Clamped"), "elasticity" (seconds), "inertia",
// "decelerationRate" (velocity kept per second).
#pragma once
#include <glm/vec2.hpp>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRef.h"

namespace eng {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public UIBehaviour, public IPointerHandler {
  ZK_COMPONENT(ScrollRect)
 public:
  UiRef<RectTransform> content;
  UiRef<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  glm::vec2 velocity{0.0f};
  UiEvent<glm::vec2> onValueChanged;  // the normalized position

  void configure(const nlohmann::json& j) override;
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

  // 0 at the bottom of the content, 1 at its top (left and right for horizontal).
  float verticalNormalizedPosition();
  void setVerticalNormalizedPosition(float v);
  bool dragging() const { return dragging_; }

  bool handlesEvent(PointerEventType type) const override;
  void onPointerEvent(PointerEventType type, PointerEventData& data) override;

 private:
  struct Bounds {
    glm::vec2 min{0.0f}, max{0.0f};
  };
  RectTransform* view() const;
  // The content's and the view's bounds in the view's local units.
  void bounds(Bounds& contentB, Bounds& viewB) const;
  // How far the content must move to stay in bounds after moving by `delta`.
  glm::vec2 offsetFor(glm::vec2 delta) const;
  void setContentPosition(glm::vec2 p);
  glm::vec2 axes() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }

  bool dragging_ = false;
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
  glm::vec2 prevPosition_{0.0f};
  bool havePrev_ = false;
};

}  // namespace eng
