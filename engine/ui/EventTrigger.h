// EventTrigger: callbacks for pointer events on one UI object, several per event type and
// several triggers per object if wanted. The game attaches them in code; the trigger itself
// takes the object's hits only if the object (or one below it) has a graphic. Callbacks are
// added in code, so a copy of the object starts with none.
#pragma once
#include <functional>
#include <vector>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class EventTrigger : public UIBehaviour, public IPointerHandler {
  ZK_COMPONENT(EventTrigger)
 public:
  using Callback = std::function<void(PointerEventData&)>;

  EventTrigger() = default;
  EventTrigger(const EventTrigger& o) : UIBehaviour(o) {}

  // Returns an id for remove.
  int add(PointerEventType type, Callback fn);
  void remove(int id);
  void clear() { entries_.clear(); }

  bool handlesEvent(PointerEventType type) const override;
  void onPointerEvent(PointerEventType type, PointerEventData& data) override;

  // Adds one more trigger component to the object with this single entry.
  static EventTrigger* attach(GameObject* obj, PointerEventType type, Callback fn);

 private:
  struct Entry {
    int id;
    PointerEventType type;
    Callback fn;
  };
  std::vector<Entry> entries_;
  int lastId_ = 0;
};

}  // namespace eng
