// Toggle: an on/off switch flipped by a click. Its `graphic` (the checkmark) shows while it is
// on. Toggles sharing a ToggleGroup are exclusive: turning one on turns the others off, and
// unless the group allows it the last one on cannot be turned off.
//
// Scene settings, besides those of every control: "isOn", "graphic" (path to the checkmark
// graphic), "group" (path to the object with the ToggleGroup).
#pragma once
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class ToggleGroup;

class Toggle : public Selectable {
  ZK_COMPONENT(Toggle)
 public:
  UiEvent<bool> onValueChanged;
  UiRef<Graphic> graphic;

  Toggle() = default;
  // A copy joins the copy of its group when the group was copied along, else the same one.
  Toggle(const Toggle& o) : Selectable(o), graphic(o.graphic), isOn_(o.isOn_), groupRef_(o.groupRef_) {}

  void configure(const nlohmann::json& j) override;
  void OnEnable() override;
  void OnDestroy() override;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on) { set(on, true); }
  void SetIsOnWithoutNotify(bool on) { set(on, false); }
  ToggleGroup* group() const { return group_; }
  void setGroup(ToggleGroup* g);

  bool handlesEvent(PointerEventType type) const override;
  void onPointerEvent(PointerEventType type, PointerEventData& data) override;

 protected:
  void resolveReferences() override;

 private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void showCheckmark();

  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
  UiRef<ToggleGroup> groupRef_;
};

class ToggleGroup : public UIBehaviour {
  ZK_COMPONENT(ToggleGroup)
 public:
  bool allowSwitchOff = false;

  ToggleGroup() = default;
  // A copied group starts with no members; the copied toggles join it as they wake.
  ToggleGroup(const ToggleGroup& o) : UIBehaviour(o), allowSwitchOff(o.allowSwitchOff) {}

  void configure(const nlohmann::json& j) override;
  void OnDestroy() override;

  bool anyTogglesOn() const;
  // The active toggles that are on.
  std::vector<Toggle*> activeToggles() const;

 private:
  friend class Toggle;
  void notifyOn(Toggle* on, bool notify);
  std::vector<Toggle*> members_;
};

}  // namespace eng
