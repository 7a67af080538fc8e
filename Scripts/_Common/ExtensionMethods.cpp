// ExtensionMethods: read the whole value, change one part, write it back.
#include "Scripts/_Common/ExtensionMethods.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/EventTrigger.h"

using eng::RectTransform;
using eng::Transform;

namespace ExtensionMethods {

// Edits one component of a transform or UI rectangle and leaves the others as they were. World
// positions and Euler angles go through a getter and a setter, so a change to the local copy takes
// effect at the set call; local position, scale and rectangle fields are written in place. The
// lower-left offset is derived from anchored position, size and pivot.
void SetPositionX(Transform& t, float v) { auto p = t.position(); p.x = v; t.setPosition(p); }
void SetPositionY(Transform& t, float v) { auto p = t.position(); p.y = v; t.setPosition(p); }
void SetPositionZ(Transform& t, float v) { auto p = t.position(); p.z = v; t.setPosition(p); }
void AddPosition(Transform& t, float x, float y, float z) { t.setPosition(t.position() + glm::vec3(x, y, z)); }
void SetLocalPositionX(Transform& t, float v) { t.localPosition.x = v; }
void SetLocalPositionY(Transform& t, float v) { t.localPosition.y = v; }
void SetLocalPositionZ(Transform& t, float v) { t.localPosition.z = v; }
void SetEulerAnglesZ(Transform& t, float v) { auto e = t.eulerAngles(); e.z = v; t.setEulerAngles(e); }
void SetLocalEulerAnglesY(Transform& t, float v) { auto e = t.localEulerAngles(); e.y = v; t.setLocalEulerAngles(e); }
void SetLocalEulerAnglesZ(Transform& t, float v) { auto e = t.localEulerAngles(); e.z = v; t.setLocalEulerAngles(e); }
void SetScaleX(Transform& t, float v) { t.localScale.x = v; }
void SetScaleY(Transform& t, float v) { t.localScale.y = v; }
void SetScaleZ(Transform& t, float v) { t.localScale.z = v; }
void SetAnchoredPositionX(RectTransform& t, float v) { t.anchoredPosition.x = v; }
void SetAnchoredPositionY(RectTransform& t, float v) { t.anchoredPosition.y = v; }
void SetSizeDeltaX(RectTransform& t, float v) { t.sizeDelta.x = v; }
void SetSizeDeltaY(RectTransform& t, float v) { t.sizeDelta.y = v; }

glm::vec2 OffsetMin(const RectTransform& t) { return t.anchoredPosition - t.sizeDelta * t.pivot; }

void SetOffsetMin(RectTransform& t, glm::vec2 v) {
  // On one axis, position 0, size 100 and pivot 0.5 give an offset of -50. Asking for -30 makes
  // the shift 20, the size 80 and the position 10: the new offset is 10 - 40 = -30, and the upper
  // edge stays at 50.
  const glm::vec2 shift = v - OffsetMin(t);
  t.sizeDelta -= shift;
  t.anchoredPosition += shift * (glm::vec2(1.0f) - t.pivot);
}

void AddEventTrigger(eng::GameObject* obj, eng::PointerEventType type,
                     std::function<void(eng::PointerEventData&)> action) {
  // A null object is skipped without a message.
  if (obj) eng::EventTrigger::attach(obj, type, std::move(action));
}

}  // namespace ExtensionMethods
