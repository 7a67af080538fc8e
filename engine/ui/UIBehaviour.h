// UIBehaviour: the base of the UI's own components. When one goes away the event system
// forgets its object, so a pressed, hovered or selected object can never dangle.
#pragma once
#include <string_view>

#include "engine/scene/Component.h"

namespace eng {

class UIBehaviour : public Component {
 public:
  void OnDestroy() override;
};

// The object a settings path names, seen from `from`: "Fill Area/Fill" (a descendant), "." (the
// object itself), "../Other" (up from the parent) or "/Canvas/A/Thing" (from a scene root).
// Null, with a log line naming both, when nothing is there; null and silent for "".
GameObject* resolveUiPath(const GameObject* from, std::string_view path);

}  // namespace eng
