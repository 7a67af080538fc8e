// ExtensionMethods: read the whole value, change one part, write it back.
#include "Scripts/_Common/ExtensionMethods.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/EventTrigger.h"

using eng::RectTransform;

namespace ExtensionMethods {

void SetAnchoredPositionY(RectTransform& t, float v) { t.anchoredPosition.y = v; }
void SetSizeDeltaY(RectTransform& t, float v) { t.sizeDelta.y = v; }

glm::vec2 OffsetMin(const RectTransform& t) { return t.anchoredPosition - t.sizeDelta * t.pivot; }

void SetOffsetMin(RectTransform& t, glm::vec2 v) {
  // The size shrinks by the shift and the pivot moves by its share. On one axis, with position 0,
  // size 100 and pivot 0.5, the minimum is -50; setting -30 gives size 80 and position 10, so the
  // far edge stays at 50.
  const glm::vec2 shift = v - OffsetMin(t);
  t.sizeDelta -= shift;
  t.anchoredPosition += shift * (glm::vec2(1.0f) - t.pivot);
}

void AddEventTrigger(eng::GameObject* obj, eng::PointerEventType type,
                     std::function<void(eng::PointerEventData&)> action) {
  if (obj) eng::EventTrigger::attach(obj, type, std::move(action));
}

}  // namespace ExtensionMethods
