#pragma once

#include <algorithm>
#include <vector>

#include "platform/engine/action.h"

namespace GamePlay {

// A level-wide notification: level objects add their handler when enabled
// and remove it when disabled. Delivery is synchronous, in the order of
// adding, to the handlers present when it starts; a handler added twice
// runs once, and one whose object was destroyed does nothing.
template <class... Args>
class LevelNotice {
 public:
  using Handler = engine::Action<Args...>;

  void Add(const Handler& handler) {
    if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) handlers_.push_back(handler);
  }
  void Remove(const Handler& handler) {
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
  }
  void Invoke(Args... args) const {
    const std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot) h(args...);
  }
  size_t size() const { return handlers_.size(); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace GamePlay
