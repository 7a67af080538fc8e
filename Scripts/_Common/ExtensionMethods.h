// ExtensionMethods: set one part of a UI rectangle at a time, and attach pointer-event
// listeners to UI objects.
#pragma once
#include <functional>
#include <glm/vec2.hpp>

#include "engine/ui/PointerEvents.h"

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng

namespace ExtensionMethods {
void SetAnchoredPositionY(eng::RectTransform& t, float v);
void SetSizeDeltaY(eng::RectTransform& t, float v);
// The lower-left corner's offset from its anchor; setting it keeps the upper-right corner.
glm::vec2 OffsetMin(const eng::RectTransform& t);
void SetOffsetMin(eng::RectTransform& t, glm::vec2 v);
// Attaches one more listener for the event type; each call adds another.
void AddEventTrigger(eng::GameObject* obj, eng::PointerEventType type,
                     std::function<void(eng::PointerEventData&)> action);
}  // namespace ExtensionMethods
