/*
 * Owns the top-level tweens and advances them once per frame from an engine hook. Tweens made
 * while the tick runs wait in a second list and join the main one afterwards. Killing only sets a
 * flag; entries are removed when no tick is walking the list.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace engine {

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
  engine.AddFrameHook(FrameStep::Tweens, [this] { Tick(); });
}

TweenManager& TweenManager::Current() { return Engine::Get().Extension<TweenManager>(); }

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  tween->createdFrame = engine_.time().frameCount;
  (ticking_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenManager::Tick() {
  const TimeState& time = engine_.time();
  ticking_ = true;
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<TweenCore> t = tweens_[i];  // kept alive while its callbacks run
    if (t->killed || t->nested) continue;
    if (!t->ownerAlive()) {
      t->killed = true;
      continue;
    }
    // A tween made earlier in this frame advances by 0, which starts it and shows its first state.
    // One made by a callback during this tick is first advanced in the next tick.
    double delta = time.frameCount > t->createdFrame ? (t->realTime ? time.unscaledDeltaTime : time.deltaTime) : 0;
    t->Advance(delta * t->timeScale);
  }
  ticking_ = false;
  std::erase_if(tweens_, [](const auto& t) { return t->killed || t->nested; });
  for (auto& t : added_) tweens_.push_back(std::move(t));
  added_.clear();
}

int TweenManager::KillByOwner(EntityId owner, bool complete) {
  int count = 0;
  for (auto* list : {&tweens_, &added_}) {
    // Completion callbacks may add or kill tweens and so change the list; walking a copy keeps the
    // loop valid.
    auto copy = *list;
    for (auto& t : copy) {
      if (t->killed || t->nested || !(t->owner == owner)) continue;
      ++count;
      if (complete)
        t->Complete();
      else
        t->killed = true;
    }
  }
  // During a tick, removal would shift the entries Tick is indexing, so it is left to the sweep
  // there.
  if (!ticking_) std::erase_if(tweens_, [](const auto& t) { return t->killed || t->nested; });
  return count;
}

size_t TweenManager::activeCount() const {
  size_t n = 0;
  for (auto* list : {&tweens_, &added_})
    for (const auto& t : *list)
      if (!t->killed && !t->nested) ++n;
  return n;
}

}  // namespace engine
