// UiEvent: a list of listeners a control calls when something happens (a click, a new value).
// Listeners may add or remove listeners, or destroy the control, while being called.
// Listeners are added in code and belong to the object they were added to: a copy of the
// object starts with none.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class UiEvent {
 public:
  using Fn = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) = delete;

  // Returns an id for removeListener.
  int addListener(Fn fn) {
    listeners_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void removeListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void removeAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void invoke(Args... args) const {
    const auto copy = listeners_;  // a listener may change the list
    for (const auto& e : copy)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Fn fn;
  };
  std::vector<Entry> listeners_;
  int lastId_ = 0;
};

}  // namespace eng
