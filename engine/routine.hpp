#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/object_id.hpp"

/// A timed routine: a C++20 coroutine that waits in game time, real time or for the next frame.
///
///   Routine blink(Ref<Object> lamp) {
///     co_await wait(0.5f);
///     if (lamp) lamp->hide();   // look things up again after every wait
///   }
///   startRoutine(blink(lamp));
///
/// A Routine does nothing until started on a component (`Component::startRoutine`). It then belongs to
/// that component's object: it runs at once up to its first wait, resumes between frames (after the
/// update of the frame its wait ends in), and is destroyed unresumed when the object is removed.
class Routine {
public:
  enum class WaitKind { None, GameTime, RealTime, NextFrame, Until };

  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double wakeAt = 0;     // game or real clock value
    long suspendedFrame = 0;
    ObjectId owner;
    std::function<bool()> until;  // WaitKind::Until: checked once per frame

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  /// Gives up ownership of the coroutine (the scheduler takes it).
  Handle release() { return std::exchange(handle_, {}); }

private:
  Handle handle_;
};

namespace routine_detail {
struct Awaiter {
  Routine::WaitKind kind;
  double seconds;
  std::function<bool()> until = {};
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
}  // namespace routine_detail

/// Waits `seconds` of game time (stands still while the time scale is 0). Resumes on a later frame.
inline routine_detail::Awaiter wait(float seconds) { return {Routine::WaitKind::GameTime, seconds}; }
/// Waits `seconds` of real time, whatever the time scale.
inline routine_detail::Awaiter waitRealtime(float seconds) { return {Routine::WaitKind::RealTime, seconds}; }
/// Resumes on the next frame.
inline routine_detail::Awaiter nextFrame() { return {Routine::WaitKind::NextFrame, 0}; }
/// Resumes on the first later frame on which `condition` holds; it is checked once per frame, on the
/// main thread (a web request awaits its completion this way).
inline routine_detail::Awaiter waitUntil(std::function<bool()> condition) {
  return {Routine::WaitKind::Until, 0, std::move(condition)};
}
