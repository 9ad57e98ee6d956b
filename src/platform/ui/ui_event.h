#pragma once

#include <functional>
#include <vector>

#include "platform/engine/action.h"

namespace engine {

// The listeners of a widget event (a button's click, a scroll view's
// change). Listeners run in the order they were added; one added or removed
// while the event runs takes effect from the next run. A listener is an
// Action, so the same target and method remove it again; plain functions can
// only be removed all at once.
template <class... Args>
class UIEvent {
 public:
  void AddListener(Action<Args...> action) { listeners_.push_back(std::move(action)); }
  void AddListener(std::function<void(Args...)> fn) {
    listeners_.push_back(Action<Args...>::Keyed(this, std::move(fn)));
  }
  // Removes every listener equal to `action`.
  void RemoveListener(const Action<Args...>& action) {
    std::erase_if(listeners_, [&](const Action<Args...>& a) { return a == action; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (const auto& a : snapshot) a(args...);
  }

 private:
  std::vector<Action<Args...>> listeners_;
};

}  // namespace engine
