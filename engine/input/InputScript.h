// InputScript: a scripted input source for tests and the built-in player. It holds a queue of
// timed events and, stepped once per frame, feeds the due ones to InputFeed in queue order.
//
// An event is due at an absolute frame or time of the script's own timeline (frame 0 is the
// first step; time is whatever clock the caller passes to step), or relative to the event queued
// just before it: some frames after that one fired, or some seconds after it was due. The
// relative forms let a gesture be queued before anyone knows when it will start. A relative event
// queued when the one before it has already fired (or with none before it) counts from that
// event's firing, or from the last step.
#pragma once
#include <deque>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/Key.h"

namespace eng {

class InputScript {
 public:
  struct At {
    enum class Kind { Frame, Time, FramesAfterPrevious, SecondsAfterPrevious };
    Kind kind = Kind::Frame;
    double value = 0.0;
  };
  static At frame(long n) { return {At::Kind::Frame, static_cast<double>(n)}; }
  static At time(double seconds) { return {At::Kind::Time, seconds}; }
  static At framesLater(long n) { return {At::Kind::FramesAfterPrevious, static_cast<double>(n)}; }
  static At secondsLater(double s) { return {At::Kind::SecondsAfterPrevious, s}; }

  void press(At at, glm::vec2 p);
  void move(At at, glm::vec2 p);
  void release(At at, glm::vec2 p);
  void keyDown(At at, Key k);
  void keyUp(At at, Key k);
  void text(At at, std::string utf8);

  // Press at `at`, release one frame later, so the press and the release land in different
  // frames as a finger's would.
  void tap(At at, glm::vec2 p);
  // Key down at `at`, up one frame later.
  void key(At at, Key k);
  // Press at `from` at `at`, then `steps` evenly spaced moves along the straight line, the last
  // one on `to` after `duration` seconds, and the release there in the frame after it.
  void swipe(At at, glm::vec2 from, glm::vec2 to, double duration, int steps);

  // Feeds every event due at this frame, stamped with the caller's clock `now` (seconds). Call
  // once per frame, after InputFeed::beginFrame().
  void step(double now);

  bool done() const { return queue_.empty(); }
  std::size_t pending() const { return queue_.size(); }
  long frameNumber() const { return frame_; }  // the frame the next step will be
  void clear() { queue_.clear(); }

 private:
  enum class Action { Press, Move, Release, KeyDown, KeyUp, Text };
  struct Event {
    At at;
    Action action;
    glm::vec2 point{0.0f};
    Key key = Key::Unknown;
    std::string text;
    long id = 0;
  };

  void push(At at, Action action, glm::vec2 p = {}, Key k = Key::Unknown, std::string text = {});
  bool due(const Event& e, double now) const;
  void fire(const Event& e) const;
  // Where a relative due point counts from: the frame an event fired in and the time it was due.
  struct Anchor {
    long id = -1;
    long frame = -1;
    double time = 0.0;
  };
  static void anchor(At& at, const Anchor& base);

  std::deque<Event> queue_;
  long frame_ = 0;
  long nextId_ = 0;
  Anchor lastFired_;
  Anchor lastStep_;
};

}  // namespace eng
