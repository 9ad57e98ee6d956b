#pragma once

#include <functional>
#include <memory>

#include "platform/tween/ease.h"
#include "platform/tween/tween_core.h"

namespace engine {

// A handle to a tween. It reads as inactive once the tween was killed or
// completed (completed tweens are killed), also after its owner was
// destroyed; every call on an inactive handle does nothing. Settings apply
// from the next update, so they are given right after the tween is made.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(core) {}

  bool IsActive() const;
  // Active and not paused (also during its delay).
  bool IsPlaying() const;
  bool IsComplete() const;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(double seconds);
  // `loops` -1: endless.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Real time ignores the engine's time scale (game time stopped by a time
  // scale of 0 does not stop it); game time is the default.
  Tween& SetUpdate(bool realTime);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);

  float timeScale() const;
  void set_timeScale(float scale);

  void Play();
  void Pause();
  // Stops the tween; with `complete` it first jumps to its end and runs its
  // completion, else no callback runs.
  void Kill(bool complete = false);

  double Duration(bool includeLoops = true) const;
  double Elapsed() const;

  std::shared_ptr<TweenCore> core() const { return core_.lock(); }

 protected:
  std::weak_ptr<TweenCore> core_;
};

// A timeline of tweens, intervals and callbacks, built before it first
// updates. Appended items follow each other; a joined item starts with the
// item added before it; inserted items start at a given time.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<SequenceCore> core) : Tween(core) {}

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(double at, const Tween& tween);
  Sequence& AppendInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(double at, std::function<void()> callback);

 private:
  void Put(double at, const Tween& tween);
  std::shared_ptr<SequenceCore> seq() const;
};

}  // namespace engine
