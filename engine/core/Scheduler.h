// Scheduler: named delayed calls and frame tasks, each owned by an object (a component) and
// dying with it. Delayed calls run on the game clock, so they stand still while the time
// scale is 0; frame tasks wait on whichever clock they asked for.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"

namespace eng {

using TaskId = std::uint64_t;

class Scheduler {
 public:
  static Scheduler& instance();

  // One-shot (repeatRate < 0) or repeating delayed call.
  void invoke(const void* owner, std::string name, double delay, double repeatRate,
              std::function<void()> fn);
  void cancel(const void* owner, const std::string& name);
  void cancelAll(const void* owner);
  bool isInvoking(const void* owner, const std::string& name) const;

  // Runs the task until its first wait; returns 0 if it finished at once.
  TaskId start(const void* owner, Coroutine task);
  void stop(TaskId id);
  void stopAll(const void* owner);

  // Called once per frame by the main loop, after the components' updates.
  void runDueInvokes();
  void resumeTasks();          // game, real, next-frame and condition waits
  void resumeEndOfFrame();     // after rendering

  // Forget everything (between tests).
  void clear();
  size_t invokeCount() const { return invokes_.size(); }
  size_t taskCount() const { return tasks_.size(); }

 private:
  struct Invoke {
    const void* owner;
    std::string name;
    double due;
    double repeat;
    std::function<void()> fn;
    std::uint64_t order;
    bool dead = false;
  };
  struct Task {
    TaskId id;
    const void* owner;
    Coroutine::Handle handle;
    bool dead = false;
  };
  void kill(Task& t);
  bool waitOver(const WaitState& w, bool endOfFrame) const;
  void resumeWhere(bool endOfFrame);
  void sweep();

  std::vector<Invoke> invokes_;
  std::vector<Task> tasks_;
  std::uint64_t nextOrder_ = 1;
  TaskId nextTask_ = 1;
  TaskId running_ = 0;
};

}  // namespace eng
