// EventTrigger: per-type pointer callbacks.
#include "engine/ui/EventTrigger.h"

#include "engine/scene/GameObject.h"

namespace eng {

// Entries are kept in the order added, with ids counted up per trigger; handlesEvent reports
// whether one matches a type, and onPointerEvent then runs the matches in that order.
int EventTrigger::add(PointerEventType type, Callback fn) {
  entries_.push_back({++lastId_, type, std::move(fn)});
  return lastId_;
}

void EventTrigger::remove(int id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

bool EventTrigger::handlesEvent(PointerEventType type) const {
  for (const auto& e : entries_)
    if (e.type == type) return true;
  return false;
}

void EventTrigger::onPointerEvent(PointerEventType type, PointerEventData& data) {
  const auto copy = entries_;  // a callback may add or remove entries
  // An entry removed by a callback still runs in this pass, and an added one waits for the next
  // event.
  for (const auto& e : copy)
    if (e.type == type && e.fn) e.fn(data);
}

EventTrigger* EventTrigger::attach(GameObject* obj, PointerEventType type, Callback fn) {
  if (!obj) return nullptr;
  auto* t = obj->AddComponent<EventTrigger>();
  t->add(type, std::move(fn));
  return t;
}

}  // namespace eng
