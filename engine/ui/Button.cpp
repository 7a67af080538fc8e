// Button: the click.
#include "engine/ui/Button.h"

namespace eng {

// Adds the click to Selectable's pointer handling: a click with button 0 on an interactable,
// active control invokes onClick, and other events go to the base.
bool Button::handlesEvent(PointerEventType type) const {
  return type == PointerEventType::PointerClick || Selectable::handlesEvent(type);
}

void Button::onPointerEvent(PointerEventType type, PointerEventData& data) {
  if (type != PointerEventType::PointerClick) {
    Selectable::onPointerEvent(type, data);
    return;
  }
  if (data.button == 0 && IsInteractable() && isActiveAndEnabled()) onClick.invoke();
}

}  // namespace eng
