// Coroutine: frame tasks as C++20 coroutines. A task runs at once until its first wait, then
// the Scheduler resumes it when the wait is over: game seconds (stop while the time scale is
// 0), real seconds, the next frame, the end of the frame, or any condition.
#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0.0;          // clock value at which the wait ends
  long frame = 0;              // frame on which the wait was made
  std::function<bool()> condition;
};

class Coroutine {
 public:
  struct promise_type {
    WaitState wait;
    Coroutine get_return_object() {
      return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() { destroy(); }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

// The awaitables. Each records what it waits for in the promise; the Scheduler decides.
namespace detail {
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) noexcept { h.promise().wait = std::move(state); }
  void await_resume() const noexcept {}
};
WaitState makeWait(WaitKind kind, double seconds);
}  // namespace detail

inline detail::WaitAwaiter WaitForSeconds(double s) {
  return {detail::makeWait(WaitKind::GameSeconds, s)};
}
inline detail::WaitAwaiter WaitForRealSeconds(double s) {
  return {detail::makeWait(WaitKind::RealSeconds, s)};
}
inline detail::WaitAwaiter NextFrame() { return {detail::makeWait(WaitKind::NextFrame, 0)}; }
inline detail::WaitAwaiter EndOfFrame() { return {detail::makeWait(WaitKind::EndOfFrame, 0)}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  auto w = detail::makeWait(WaitKind::Until, 0);
  w.condition = std::move(condition);
  return {std::move(w)};
}

}  // namespace eng
