// InputScript: queuing, anchoring and firing the scripted events.
#include "engine/input/InputScript.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace eng {

// Queues input events and, at each step, hands the due ones to InputFeed. A relative time becomes
// absolute through anchor(), either here, when the event before it is no longer queued, or in
// step(), when that event fires; until then due() holds it back. Ids run consecutively, so the id
// one lower names the predecessor even after it has left the queue. The gestures depend on this:
// their parts must be pushed back to back, since each counts from the event pushed just before it.
void InputScript::push(At at, Action action, glm::vec2 p, Key k, std::string text) {
  Event e{at, action, p, k, std::move(text), nextId_++};
  const bool previousPending = !queue_.empty() && queue_.back().id == e.id - 1;
  const bool previousFired = lastFired_.id >= 0 && lastFired_.id == e.id - 1;
  if (!previousPending) anchor(e.at, previousFired ? lastFired_ : lastStep_);
  queue_.push_back(std::move(e));
}

void InputScript::anchor(At& at, const Anchor& base) {
  // Absolute times pass through unchanged. Before any step the base is frame -1, so framesLater(1)
  // becomes frame 0, the first step.
  if (at.kind == At::Kind::FramesAfterPrevious) at = frame(base.frame + static_cast<long>(at.value));
  if (at.kind == At::Kind::SecondsAfterPrevious) at = time(base.time + at.value);
}

void InputScript::press(At at, glm::vec2 p) { push(at, Action::Press, p); }
void InputScript::move(At at, glm::vec2 p) { push(at, Action::Move, p); }
void InputScript::release(At at, glm::vec2 p) { push(at, Action::Release, p); }
void InputScript::keyDown(At at, Key k) { push(at, Action::KeyDown, {}, k); }
void InputScript::keyUp(At at, Key k) { push(at, Action::KeyUp, {}, k); }
void InputScript::text(At at, std::string utf8) { push(at, Action::Text, {}, Key::Unknown, std::move(utf8)); }

void InputScript::tap(At at, glm::vec2 p) {
  press(at, p);
  release(framesLater(1), p);
}

void InputScript::key(At at, Key k) {
  keyDown(at, k);
  keyUp(framesLater(1), k);
}

void InputScript::swipe(At at, glm::vec2 from, glm::vec2 to, double duration, int steps) {
  steps = std::max(steps, 1);
  press(at, from);
  // Each move counts from the one before: 0.4 seconds in 4 steps makes moves due 0.1, 0.2, 0.3 and
  // 0.4 seconds after the press.
  const double dt = std::max(duration, 0.0) / steps;
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    move(secondsLater(dt), from + (to - from) * t);
  }
  release(framesLater(1), to);
}

bool InputScript::due(const Event& e, double now) const {
  switch (e.at.kind) {
    case At::Kind::Frame:
      // Using >= lets an event queued for a frame already past fire at the next step.
      return static_cast<double>(frame_) >= e.at.value;
    case At::Kind::Time:
      return now >= e.at.value;
    default:
      return false;  // still waiting for the event before it
  }
}

void InputScript::fire(const Event& e) const {
  switch (e.action) {
    case Action::Press: InputFeed::pointerDown(e.point.x, e.point.y); break;
    case Action::Move: InputFeed::pointerMove(e.point.x, e.point.y); break;
    case Action::Release: InputFeed::pointerUp(e.point.x, e.point.y); break;
    case Action::KeyDown: InputFeed::keyDown(e.key); break;
    case Action::KeyUp: InputFeed::keyUp(e.key); break;
    case Action::Text: InputFeed::text(e.text); break;
  }
}

void InputScript::step(double now) {
  // An event that is not due does not block those behind it. After an erase the index stays put,
  // so a successor anchored just now can still fire in this same step.
  for (std::size_t i = 0; i < queue_.size();) {
    if (!due(queue_[i], now)) {
      ++i;
      continue;
    }
    const Event& e = queue_[i];
    fire(e);
    // Counting seconds from when an event was due, not when it fired, keeps a chain of moves
    // from drifting later by a part of a frame at every link.
    lastFired_ = {e.id, frame_, e.at.kind == At::Kind::Time ? e.at.value : now};
    // This must precede the erase, which invalidates e and shifts the neighbour.
    if (i + 1 < queue_.size() && queue_[i + 1].id == e.id + 1) anchor(queue_[i + 1].at, lastFired_);
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Taken before frame_ advances, so framesLater(1) counted from here lands on the next step.
  lastStep_ = {-1, frame_, now};
  ++frame_;
}

}  // namespace eng
