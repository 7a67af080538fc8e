// ExtensionMethods: set or add one part of a position, rotation, scale or UI rectangle at a
// time, and attach pointer-event listeners to UI objects.
#pragma once
#include <functional>
#include <glm/vec2.hpp>

#include "engine/ui/PointerEvents.h"

namespace eng {
class GameObject;
class RectTransform;
class Transform;
}  // namespace eng

namespace ExtensionMethods {
void SetPositionX(eng::Transform& t, float v);
void SetPositionY(eng::Transform& t, float v);
void SetPositionZ(eng::Transform& t, float v);
void AddPosition(eng::Transform& t, float x, float y, float z);
void SetLocalPositionX(eng::Transform& t, float v);
void SetLocalPositionY(eng::Transform& t, float v);
void SetLocalPositionZ(eng::Transform& t, float v);
void SetEulerAnglesZ(eng::Transform& t, float v);
void SetLocalEulerAnglesY(eng::Transform& t, float v);
void SetLocalEulerAnglesZ(eng::Transform& t, float v);
void SetScaleX(eng::Transform& t, float v);
void SetScaleY(eng::Transform& t, float v);
void SetScaleZ(eng::Transform& t, float v);
void SetAnchoredPositionX(eng::RectTransform& t, float v);
void SetAnchoredPositionY(eng::RectTransform& t, float v);
void SetSizeDeltaX(eng::RectTransform& t, float v);
void SetSizeDeltaY(eng::RectTransform& t, float v);
// The lower-left corner's offset from its anchor; setting it keeps the upper-right corner.
glm::vec2 OffsetMin(const eng::RectTransform& t);
void SetOffsetMin(eng::RectTransform& t, glm::vec2 v);
// Attaches one more listener for the event type; each call adds another.
void AddEventTrigger(eng::GameObject* obj, eng::PointerEventType type,
                     std::function<void(eng::PointerEventData&)> action);
}  // namespace ExtensionMethods
