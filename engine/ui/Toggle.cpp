// Toggle and ToggleGroup: switching, exclusivity and the checkmark.
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiJson.h"

namespace eng {

// Switches toggles, keeps a group exclusive and shows the checkmark through its graphic's alpha.
// Clicks and callers both end in set, which has the group's notifyOn call set(false) on the other
// toggles. Toggle and group hold plain pointers to each other, so setGroup updates both sides and
// either one's OnDestroy breaks the link. Settings paths are only recorded by configure;
// resolveReferences turns them into pointers and joins the group.
void Toggle::configure(const nlohmann::json& j) {
  Selectable::configure(j);
  uijson::read(j, "isOn", isOn_);
  std::string path;
  uijson::read(j, "graphic", path);
  if (!path.empty()) graphic.setPath(path);
  path.clear();
  uijson::read(j, "group", path);
  if (!path.empty()) groupRef_.setPath(path);
}

void Toggle::resolveReferences() {
  Selectable::resolveReferences();
  graphic.resolve(gameObject());
  groupRef_.resolve(gameObject());
  if (groupRef_) setGroup(groupRef_);
}

// Leaves the old group before joining the new one, so a toggle is listed in one group at most. A
// newcomer that is on and active stays on, and the group's other active toggles go off without
// events.
void Toggle::setGroup(ToggleGroup* g) {
  if (group_ == g) return;
  if (group_) std::erase(group_->members_, this);
  group_ = g;
  groupRef_ = g;
  if (!g) return;
  g->members_.push_back(this);
  // Joining a group that already has a toggle on gives way to it.
  if (isOn_ && isActiveAndEnabled()) g->notifyOn(this, false);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  showCheckmark();
}

void Toggle::OnDestroy() {
  setGroup(nullptr);
  Selectable::OnDestroy();
}

void Toggle::set(bool on, bool notify) {
  // With an exclusive group the last toggle on stays on.
  if (!on && group_ && group_->isActiveAndEnabled() && isActiveAndEnabled() && !group_->allowSwitchOff) {
    // If no other active toggle is on, the request is turned back into on, matches the current
    // state and returns below without an event.
    const auto others = group_->activeToggles();
    if (std::none_of(others.begin(), others.end(), [this](Toggle* t) { return t != this; })) on = true;
  }
  if (on == isOn_) return;
  // The state is stored before the group is told, so listeners of the toggles going off already
  // see this one on. Its own event comes last.
  isOn_ = on;
  if (on && group_ && group_->isActiveAndEnabled()) group_->notifyOn(this, notify);
  showCheckmark();
  if (notify) onValueChanged.invoke(on);
}

void Toggle::showCheckmark() {
  if (graphic) graphic->rendererAlpha = isOn_ ? 1.0f : 0.0f;
}

bool Toggle::handlesEvent(PointerEventType type) const {
  return type == PointerEventType::PointerClick || Selectable::handlesEvent(type);
}

void Toggle::onPointerEvent(PointerEventType type, PointerEventData& data) {
  if (type != PointerEventType::PointerClick) {
    Selectable::onPointerEvent(type, data);
    return;
  }
  if (data.button == 0 && IsInteractable() && isActiveAndEnabled()) setIsOn(!isOn_);
}

void ToggleGroup::configure(const nlohmann::json& j) { uijson::read(j, "allowSwitchOff", allowSwitchOff); }

// Clearing each member's pointer keeps a toggle that outlives the group from reaching into it
// later.
void ToggleGroup::OnDestroy() {
  for (Toggle* t : members_) t->group_ = nullptr;
  members_.clear();
  UIBehaviour::OnDestroy();
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : members_)
    if (t->isOn() && t->isActiveAndEnabled()) out.push_back(t);
  return out;
}

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

void ToggleGroup::notifyOn(Toggle* on, bool notify) {
  const bool saved = allowSwitchOff;
  allowSwitchOff = true;  // turning the others off must not be refused
  // activeToggles returns a fresh list, so a listener that changes the membership does not disturb
  // this loop.
  for (Toggle* t : activeToggles())
    if (t != on) t->set(false, notify);
  allowSwitchOff = saved;
}

}  // namespace eng
