/*
 * Runs coroutines on behalf of owning components. StartState wraps a coroutine in a shared state
 * and runs it to its first wait; a co_await turns its operand into a Wait record, which Ready
 * tests on later ticks until Resume may continue. Finish is the common end for routines that
 * return, throw, are stopped or lose their owner. Handles and waits hold weak links, so they don't
 * keep a finished routine alive.
 */
#include "platform/engine/routine.h"

#include <algorithm>
#include <exception>

#include "platform/core/log.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace engine {

namespace {
const TimeState& Now() {
  static const TimeState kNone{};
  Engine* e = Engine::Current();
  return e ? e->time() : kNone;
}

detail::Wait MakeWait(detail::Wait::Kind kind) {
  detail::Wait w;
  w.kind = kind;
  // Ready compares against this frame, which keeps waits other than EndOfFrame from ending in the
  // frame they began.
  w.startFrame = Now().frameCount;
  return w;
}
}  // namespace

namespace detail {
RoutineState::~RoutineState() {
  if (handle) handle.destroy();
}
}  // namespace detail

bool RoutineHandle::running() const {
  auto s = state_.lock();
  return s && !s->finished;
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  auto wait = MakeWait(detail::Wait::Kind::GameTime);
  wait.until = Now().time + w.seconds;
  // Never ready at once: even 0 seconds suspends until a later frame, unlike the realtime wait,
  // which goes straight on for 0 or less.
  return {std::move(wait), false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  auto wait = MakeWait(detail::Wait::Kind::RealTime);
  wait.until = Now().realtimeSinceStartup + w.seconds;
  return {std::move(wait), w.seconds <= 0};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  return {MakeWait(detail::Wait::Kind::Frame), false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
  return {MakeWait(detail::Wait::Kind::EndOfFrame), false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  bool ready = !w.condition || w.condition();
  auto wait = MakeWait(detail::Wait::Kind::Condition);
  wait.condition = std::move(w.condition);
  return {std::move(wait), ready};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
  bool ready = !w.condition || !w.condition();
  auto wait = MakeWait(detail::Wait::Kind::Condition);
  wait.condition = std::move(w.condition);
  wait.whileTrue = true;
  return {std::move(wait), ready};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
  auto wait = MakeWait(detail::Wait::Kind::Routine);
  wait.other = other.state_;
  return {std::move(wait), !other.running()};
}

// Starts the child inside the readiness test, so it runs to its first wait before the parent
// decides whether to suspend. A child that ends right away, or can't start for lack of an engine
// or owner, lets the parent continue without a pause.
bool Routine::promise_type::NestedAwaiter::await_ready() {
  Engine* e = Engine::Current();
  Component* owner = parent->state ? parent->state->owner.get() : nullptr;
  if (!e || !owner) return true;
  started = e->routines().StartState(owner, child.release());
  if (!started || started->finished) return true;
  // Lets Finish on the parent end the child as well.
  if (parent->state) parent->state->nested = started;
  return false;
}

void Routine::promise_type::NestedAwaiter::await_suspend(Handle h) {
  auto wait = MakeWait(detail::Wait::Kind::Routine);
  wait.other = started;
  h.promise().wait = std::move(wait);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  // Destroying the frames runs the destructors of the routines' locals; no
  // routine runs any more code.
  active_.clear();
  added_.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  auto s = StartState(owner, routine.release());
  return RoutineHandle(s);
}

std::shared_ptr<detail::RoutineState> RoutineScheduler::StartState(Component* owner, Routine::Handle h) {
  if (!h) return nullptr;
  auto s = std::make_shared<detail::RoutineState>();
  s->handle = h;
  s->owner = owner;
  h.promise().state = s.get();
  Resume(*s);
  // During a pass the new routine waits in added_, so the loop in Tick doesn't reach it until the
  // next pass.
  if (!s->finished) (passing_ ? added_ : active_).push_back(s);
  return s;
}

void RoutineScheduler::Resume(detail::RoutineState& s) {
  s.running = true;
  s.handle.promise().wait = {};
  s.handle.resume();
  // Cleared before Finish is called below, since Finish leaves the frame of a running coroutine in
  // place.
  s.running = false;
  if (auto error = s.handle.promise().error) {
    s.handle.promise().error = nullptr;
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& ex) {
      Log::Error(std::string("Routine stopped by an error: ") + ex.what());
    } catch (...) {
      Log::Error("Routine stopped by an error");
    }
    Finish(s);
    return;
  }
  if (s.handle.done() || s.stopRequested) Finish(s);
}

void RoutineScheduler::Finish(detail::RoutineState& s) {
  if (s.finished) return;
  // Set before the frame is destroyed, so that a local's destructor that stops this routine again
  // finds it ended.
  s.finished = true;
  if (s.nested) {
    auto nested = std::move(s.nested);
    if (nested->running)
      nested->stopRequested = true;
    else
      Finish(*nested);
  }
  // Destroying a coroutine that isn't suspended is undefined behaviour, so a running frame is left
  // alone.
  if (!s.running && s.handle) {
    s.handle.destroy();
    s.handle = nullptr;
  }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  auto s = handle.state_.lock();
  if (!s || s->finished) return;
  if (s->running) {
    s->stopRequested = true;  // it ends at its next wait
    return;
  }
  Finish(*s);
}

void RoutineScheduler::StopAll(const Component* owner) {
  auto stop = [owner, this](std::vector<std::shared_ptr<detail::RoutineState>>& list) {
    for (auto& s : list) {
      // Ids are compared rather than targets, so the match doesn't need the stored handle to
      // resolve.
      if (s->finished || s->owner.id() != Ref<Component>(const_cast<Component*>(owner)).id()) continue;
      if (s->running)
        s->stopRequested = true;
      else
        Finish(*s);
    }
  };
  stop(active_);
  stop(added_);
}

bool RoutineScheduler::Ready(const detail::RoutineState& s, const TimeState& time, bool endOfFrame) const {
  const detail::Wait& w = s.handle.promise().wait;
  using K = detail::Wait::Kind;
  // An EndOfFrame wait begun in frame 10 can end in frame 10, whereas the frame test below holds
  // the other kinds until frame 11.
  if (endOfFrame) return w.kind == K::EndOfFrame && time.frameCount >= w.startFrame;
  if (w.kind == K::EndOfFrame) return false;
  if (time.frameCount <= w.startFrame) return false;
  switch (w.kind) {
    case K::None:
    case K::Frame:
      return true;
    case K::GameTime:
      return time.time >= w.until;
    case K::RealTime:
      return time.realtimeSinceStartup >= w.until;
    case K::Condition: {
      bool v = w.condition ? w.condition() : true;
      return w.whileTrue ? !v : v;
    }
    case K::Routine: {
      auto other = w.other.lock();
      // An expired link counts as finished. If the awaited routine ends earlier in the same pass,
      // the waiter can go on in that pass; otherwise it goes on in a later one.
      return !other || other->finished;
    }
    case K::EndOfFrame:
      return false;
  }
  return true;
}

void RoutineScheduler::Tick(const TimeState& time, bool endOfFrame) {
  passing_ = true;
  for (size_t i = 0; i < active_.size(); ++i) {
    auto s = active_[i];  // keeps the state alive while it runs
    if (s->finished) continue;
    if (!s->owner) {  // the owner was destroyed
      Finish(*s);
      continue;
    }
    if (!Ready(*s, time, endOfFrame)) continue;
    Resume(*s);
  }
  passing_ = false;
  std::erase_if(active_, [](const auto& s) { return s->finished; });
  for (auto& s : added_)
    if (!s->finished) active_.push_back(std::move(s));
  added_.clear();
}

}  // namespace engine
