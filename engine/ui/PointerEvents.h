// PointerEvents: the pointer events the event system sends, the data they carry, and the
// interface of the components that take them. An event goes to the nearest object, from
// the one under the pointer up the parent chain, with a component that takes that kind of
// event; every such component on that object gets it, in component order.
#pragma once
#include <glm/vec2.hpp>

namespace eng {

class GameObject;

enum class PointerEventType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  Select,
  Deselect,
  InitializePotentialDrag,  // at the press, to whatever would take a drag
  BeginDrag,
  Drag,
  EndDrag,
};

struct PointerEventData {
  glm::vec2 position{0.0f};       // window pixels, origin lower-left
  glm::vec2 pressPosition{0.0f};  // where the press began
  glm::vec2 delta{0.0f};          // movement since the last frame
  GameObject* pointerCurrentRaycast = nullptr;  // the object under the pointer
  GameObject* pointerPress = nullptr;           // the object the press went to
  GameObject* pointerDrag = nullptr;            // the object being dragged
  int button = 0;
  bool dragging = false;
  // A handler taking the drag at once (a slider) clears it on PointerDown.
  bool useDragThreshold = true;
};

class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual bool handlesEvent(PointerEventType type) const = 0;
  virtual void onPointerEvent(PointerEventType type, PointerEventData& data) = 0;
};

}  // namespace eng
