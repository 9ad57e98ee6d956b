#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/entity.h"
#include "platform/tween/tween_core.h"

namespace engine {

class Engine;

// Runs every tween of an engine at the frame's tween step, in the order the
// tweens were made. A tween made during a frame takes its start values in
// that frame's tween step (after its delay) and advances from the next
// frame on, so its time counts from the frame that made it. A tween whose
// owner was destroyed is killed without callbacks before it updates.
class TweenManager {
 public:
  explicit TweenManager(Engine& engine);

  static TweenManager& Current();

  void Add(std::shared_ptr<TweenCore> tween);
  // Kills every tween owned by `owner` (see Tween::Kill); the count killed.
  int KillByOwner(EntityId owner, bool complete);
  size_t activeCount() const;

 private:
  void Tick();

  Engine& engine_;
  std::vector<std::shared_ptr<TweenCore>> tweens_;
  std::vector<std::shared_ptr<TweenCore>> added_;
  bool ticking_ = false;
};

}  // namespace engine
