// Button: calls its listeners when it is clicked, that is pressed and released over the same
// button, as a finger would; a press that slides off before the release is no click.
// Scene settings: those of every control (see Selectable.h).
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Button : public Selectable {
  ZK_COMPONENT(Button)
 public:
  UiEvent<> onClick;

  bool handlesEvent(PointerEventType type) const override;
  void onPointerEvent(PointerEventType type, PointerEventData& data) override;
};

}  // namespace eng
