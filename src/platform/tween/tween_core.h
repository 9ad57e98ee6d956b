#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/entity.h"
#include "platform/tween/ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

// The state of one tween, owned by the tween manager (or by the sequence it
// was put into). Game code holds Tween handles, never this.
class TweenCore {
 public:
  static constexpr double kEpsilon = 1e-6;

  virtual ~TweenCore() = default;

  // Settings
  double duration = 0;  // one loop
  double delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  float timeScale = 1;
  bool realTime = false;  // unscaled time, unaffected by the engine's time scale
  EntityId owner;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete;
  // The work of the tween itself at its end (a delayed call's callback): it
  // runs before onComplete, and OnComplete does not replace it.
  std::function<void()> finish;

  // State
  bool nested = false;   // inside a sequence, which drives it
  bool playing = true;   // false while paused
  bool started = false;  // start values taken
  bool complete = false;
  bool killed = false;
  int64_t createdFrame = 0;
  double delayLeft = 0;
  double elapsed = 0;  // time played after the delay, over all loops
  int completedLoops = 0;

  bool ownerAlive() const { return owner.index == 0 || Entity::Alive(owner); }
  double totalDuration() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : duration * static_cast<double>(loops);
  }

  // Advances a top-level tween by `seconds` of its own time (its time scale
  // already applied): delay, start, loops and callbacks.
  void Advance(double seconds);
  // Jumps to the end and completes (the owner's "kill with completion").
  void Complete();

  // Takes the start values (first update after the delay).
  virtual void Startup() {}
  // Shows the state at `loopTime` in [0, duration], the loop played
  // backwards when `backwards`.
  virtual void Apply(double loopTime, bool backwards) = 0;
  // A new loop of a restart loop begins.
  virtual void OnLoopRestart() {}
  virtual bool isSequence() const { return false; }

 private:
  void Run(const std::function<void()>& fn) {
    if (fn && !killed) fn();
  }
};

// A tween whose only effect is the passing of time (delayed calls).
class IntervalTween : public TweenCore {
 public:
  void Apply(double, bool) override {}
};

// A tween of one value from its current value (taken at start) to `end`.
template <class T>
class ValueTween : public TweenCore {
 public:
  std::function<T()> getter;
  std::function<void(T)> setter;
  T start{};
  T end{};

  void Startup() override { start = getter(); }
  void Apply(double t, bool backwards) override {
    float p = duration > 0 ? static_cast<float>(t / duration) : 1.0f;
    if (p > 1) p = 1;
    if (backwards) p = 1 - p;
    setter(Interpolate(start, end, Evaluate(ease, p)));
  }

 private:
  static T Interpolate(const T& a, const T& b, float e) {
    if constexpr (std::is_integral_v<T>)
      return static_cast<T>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * e));
    else
      return a + (b - a) * e;
  }
};

// A timeline of tweens and callbacks. Its children take their start values
// when the sequence reaches them; their start and completion callbacks run
// as it passes them. Loops restart (a yoyo loop also restarts).
class SequenceCore : public TweenCore {
 public:
  struct Entry {
    double at = 0;
    std::shared_ptr<TweenCore> tween;  // nothing for a callback or interval
    std::function<void()> callback;
    double length = 0;  // of an interval
    bool entered = false;
    bool done = false;

    static Entry Of(double at, std::shared_ptr<TweenCore> tween) {
      Entry e;
      e.at = at;
      e.tween = std::move(tween);
      return e;
    }
    static Entry Call(double at, std::function<void()> callback) {
      Entry e;
      e.at = at;
      e.callback = std::move(callback);
      return e;
    }
    static Entry Interval(double at, double length) {
      Entry e;
      e.at = at;
      e.length = length;
      return e;
    }
  };
  std::vector<Entry> entries;
  double lastStart = 0;

  bool isSequence() const override { return true; }
  double End() const;
  void Add(Entry entry);
  void Apply(double t, bool backwards) override;
  void OnLoopRestart() override;
};

}  // namespace engine
