// HorizontalLayoutGroup: the centred row of active children.
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UiJson.h"

namespace eng {

// Arrange places the active children by setting only their horizontal anchored position, one
// spacing apart and centred on zero.
void HorizontalLayoutGroup::configure(const nlohmann::json& j) { uijson::read(j, "spacing", spacing); }

void HorizontalLayoutGroup::Arrange() {
  int shown = 0;
  for (const Transform* c : transform().children()) shown += c->gameObject()->activeSelf() ? 1 : 0;
  // Three children at spacing 100 start at -100 and land on -100, 0 and 100; two land on -50 and
  // 50.
  float x = -0.5f * spacing * static_cast<float>(shown - 1);
  for (Transform* c : transform().children()) {
    auto* rect = c->gameObject()->rectTransform();
    if (!rect || !c->gameObject()->activeSelf()) continue;
    rect->anchoredPosition.x = x;
    x += spacing;
  }
}

}  // namespace eng
