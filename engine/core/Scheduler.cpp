// Scheduler: keeps calls and tasks in lists; dead entries are swept after each pass so that
// a call may cancel or start others while the pass runs.
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace eng {

WaitState detail::makeWait(WaitKind kind, double seconds) {
  WaitState w;
  w.kind = kind;
  w.frame = Time::frameCount;
  if (kind == WaitKind::GameSeconds) w.until = Time::time + seconds;
  if (kind == WaitKind::RealSeconds) w.until = Time::realtimeSinceStartup + seconds;
  return w;
}

Scheduler& Scheduler::instance() {
  static Scheduler s;
  return s;
}

void Scheduler::invoke(const void* owner, std::string name, double delay, double repeatRate,
                       std::function<void()> fn) {
  invokes_.push_back({owner, std::move(name), Time::time + std::max(0.0, delay), repeatRate,
                      std::move(fn), nextOrder_++});
}

void Scheduler::cancel(const void* owner, const std::string& name) {
  for (auto& i : invokes_)
    if (i.owner == owner && i.name == name) i.dead = true;
}

void Scheduler::cancelAll(const void* owner) {
  for (auto& i : invokes_)
    if (i.owner == owner) i.dead = true;
}

bool Scheduler::isInvoking(const void* owner, const std::string& name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& i) {
    return !i.dead && i.owner == owner && i.name == name;
  });
}

void Scheduler::runDueInvokes() {
  // Calls due this frame run in the order of their due time, then of scheduling.
  for (;;) {
    Invoke* next = nullptr;
    for (auto& i : invokes_) {
      if (i.dead || i.due > Time::time + 1e-9) continue;
      if (!next || i.due < next->due || (i.due == next->due && i.order < next->order)) next = &i;
    }
    if (!next) break;
    auto fn = next->fn;  // the call may add invokes and move the vector
    if (next->repeat > 0.0) {
      next->due += next->repeat;
      next->order = nextOrder_++;
      // A repeating call never runs twice in one frame, however long the frame.
      if (next->due <= Time::time) next->due = Time::time + next->repeat;
    } else {
      next->dead = true;
    }
    fn();
  }
  sweep();
}

TaskId Scheduler::start(const void* owner, Coroutine task) {
  auto h = task.release();
  if (!h) return 0;
  const TaskId id = nextTask_++;
  tasks_.push_back({id, owner, h});
  const TaskId outer = running_;
  running_ = id;
  h.resume();
  running_ = outer;
  // The vector may have grown while the task ran.
  auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](const Task& t) { return t.id == id; });
  if (it != tasks_.end() && (it->dead || it->handle.done())) {
    it->handle.destroy();
    tasks_.erase(it);
    return 0;
  }
  return id;
}

void Scheduler::kill(Task& t) {
  t.dead = true;
  // A task that stops itself is destroyed once it has suspended.
  if (t.id != running_) t.handle.destroy();
}

void Scheduler::stop(TaskId id) {
  for (auto& t : tasks_)
    if (t.id == id && !t.dead) kill(t);
}

void Scheduler::stopAll(const void* owner) {
  for (auto& t : tasks_)
    if (t.owner == owner && !t.dead) kill(t);
}

bool Scheduler::waitOver(const WaitState& w, bool endOfFrame) const {
  switch (w.kind) {
    case WaitKind::EndOfFrame: return endOfFrame;
    case WaitKind::None: return !endOfFrame;
    case WaitKind::NextFrame: return !endOfFrame && Time::frameCount > w.frame;
    case WaitKind::GameSeconds: return !endOfFrame && Time::time >= w.until - 1e-9;
    case WaitKind::RealSeconds: return !endOfFrame && Time::realtimeSinceStartup >= w.until - 1e-9;
    case WaitKind::Until: return !endOfFrame && (!w.condition || w.condition());
  }
  return false;
}

void Scheduler::resumeWhere(bool endOfFrame) {
  // Tasks started during this pass wait for the next one.
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
    if (tasks_[i].dead) continue;
    if (!waitOver(tasks_[i].handle.promise().wait, endOfFrame)) continue;
    const TaskId id = tasks_[i].id;
    auto h = tasks_[i].handle;
    running_ = id;
    h.resume();
    running_ = 0;
    for (auto& t : tasks_)
      if (t.id == id && (t.dead || h.done())) {
        t.dead = true;
        h.destroy();
        t.handle = {};
      }
  }
  sweep();
}

void Scheduler::resumeTasks() { resumeWhere(false); }
void Scheduler::resumeEndOfFrame() { resumeWhere(true); }

void Scheduler::sweep() {
  std::erase_if(invokes_, [](const Invoke& i) { return i.dead; });
  std::erase_if(tasks_, [](const Task& t) { return t.dead; });
}

void Scheduler::clear() {
  for (auto& t : tasks_)
    if (!t.dead && t.handle) t.handle.destroy();
  tasks_.clear();
  invokes_.clear();
}

}  // namespace eng
