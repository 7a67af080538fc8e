// UIToggleOnEnabled: follows the toggle's value changes with the background image.
#include "Scripts/decor/UIToggleOnEnabled.h"

#include "Scripts/_Common/OVUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

using namespace eng;

void UIToggleOnEnabled::Awake() {
  GameObject* bg = gameObject()->FindChild("Background");
  background_ = bg ? bg->GetComponent<UIImage>() : nullptr;
  auto* toggle = gameObject()->GetComponent<Toggle>();
  if (!toggle) {
    OVUtils::DebugLog("UIToggleOnEnabled on " + gameObject()->name + " has no toggle", LogType::Error);
    return;
  }
  // A toggle in a group still hidden may have been set before this woke: start from its value.
  show(toggle->isOn());
  // Both live on the same object, so the listener never outlives this component.
  toggle->onValueChanged.addListener([this](bool on) { show(on); });
}

void UIToggleOnEnabled::show(bool on) {
  if (background_) background_->setEnabled(!on);
}
