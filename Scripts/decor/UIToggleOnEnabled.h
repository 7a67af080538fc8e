// UIToggleOnEnabled: a toggle's look: its "Background" image is hidden while the toggle is
// on, so the checkmark stands alone.
#pragma once
#include "engine/scene/Component.h"

namespace eng {
class UIImage;
}

class UIToggleOnEnabled : public eng::Component {
  ZK_COMPONENT(UIToggleOnEnabled)
 public:
  void Awake() override;

 private:
  void show(bool on);
  eng::UIImage* background_ = nullptr;
};
