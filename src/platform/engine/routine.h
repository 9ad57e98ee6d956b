#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/entity.h"

namespace engine {

class Component;
struct TimeState;

// What a routine can wait for, as `co_await WaitForSeconds{2}` and so on.
// A wait counts from the moment it begins and ends at the first frame check
// at or after its end; every wait but the immediate cases below lasts at
// least until the next frame.
struct WaitForSeconds {  // game time
  double seconds;
};
struct WaitForSecondsRealtime {  // real time; 0 or less goes on at once
  double seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {  // checked at once, then once per frame
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};

namespace detail {
struct RoutineState;
}

// Names one started routine; reads as not running once it ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  bool running() const;
  explicit operator bool() const { return running(); }
  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
    return !a.state_.owner_before(b.state_) && !b.state_.owner_before(a.state_);
  }

 private:
  friend class RoutineScheduler;
  friend class Routine;
  std::weak_ptr<detail::RoutineState> state_;
};

// The coroutine type of routines: `Routine Blink() { co_await NextFrame{}; }`.
// A routine does nothing until a component starts it; its first segment then
// runs at once, inside the start call.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : h_(other.h_) { other.h_ = nullptr; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

namespace detail {

struct Wait {
  enum class Kind { None, GameTime, RealTime, Frame, EndOfFrame, Condition, Routine };
  Kind kind = Kind::None;
  double until = 0;
  int64_t startFrame = 0;
  std::function<bool()> condition;
  bool whileTrue = false;  // WaitWhile
  std::weak_ptr<RoutineState> other;
};

struct RoutineState {
  Routine::Handle handle;
  Ref<Component> owner;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
  // A routine awaited as `co_await Child()` belongs to its parent and stops with it.
  std::shared_ptr<RoutineState> nested;
  ~RoutineState();
};

}  // namespace detail

struct Routine::promise_type {
  detail::Wait wait;
  detail::RoutineState* state = nullptr;
  std::exception_ptr error;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  struct WaitAwaiter {
    detail::Wait wait;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
  };
  struct NestedAwaiter {
    promise_type* parent;
    Routine child;
    std::shared_ptr<detail::RoutineState> started;
    bool await_ready();
    void await_suspend(Handle h);
    void await_resume() const noexcept {}
  };

  WaitAwaiter await_transform(WaitForSeconds w);
  WaitAwaiter await_transform(WaitForSecondsRealtime w);
  WaitAwaiter await_transform(NextFrame);
  WaitAwaiter await_transform(EndOfFrame);
  WaitAwaiter await_transform(WaitUntil w);
  WaitAwaiter await_transform(WaitWhile w);
  WaitAwaiter await_transform(const RoutineHandle& other);
  NestedAwaiter await_transform(Routine&& child) { return NestedAwaiter{this, std::move(child), nullptr}; }
};

// Keeps every running routine and resumes each when its wait is over. Owned
// by the engine; components start and stop routines through it.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component* owner);
  // One pass: the frame pass resumes every wait but end-of-frame ones, the
  // end-of-frame pass only those.
  void Tick(const TimeState& time, bool endOfFrame);
  size_t Count() const { return active_.size() + added_.size(); }
  void Clear();

  // Used by nested waits.
  std::shared_ptr<detail::RoutineState> StartState(Component* owner, Routine::Handle h);

 private:
  void Resume(detail::RoutineState& s);
  void Finish(detail::RoutineState& s);
  bool Ready(const detail::RoutineState& s, const TimeState& time, bool endOfFrame) const;

  std::vector<std::shared_ptr<detail::RoutineState>> active_;
  std::vector<std::shared_ptr<detail::RoutineState>> added_;
  bool passing_ = false;
};

}  // namespace engine
