#pragma once

#include <algorithm>
#include <vector>

#include "platform/engine/action.h"
#include "platform/engine/entity.h"

// Base of the per-type handlers of the event bus. `_watchers` runs in
// parallel with the derived handler's action list: the watcher at position i
// belongs to the action at position i.
class HandlerBase {
 public:
  static constexpr bool LogsEnabled = false;
  static constexpr bool AllFireLogs = false;

  virtual ~HandlerBase() = default;
  virtual void CleanUp() {}
  virtual bool FixWatchers() { return false; }

  const std::vector<engine::AnyRef>& Watchers() const { return _watchers; }

 protected:
  void EnsureWatchers() {
    if (!watchersCreated_) {
      _watchers.reserve(100);
      watchersCreated_ = true;
    }
  }

  std::vector<engine::AnyRef> _watchers;
  bool watchersCreated_ = false;
};

// The subscriptions of one event type. Removal is deferred: an unsubscribed
// action is skipped from that moment and leaves the lists at the next clean-up.
template <class T>
class Handler final : public HandlerBase {
 public:
  using ActionT = engine::Action<const T&>;

  Handler() {
    _actions.reserve(100);
    _removed.reserve(100);
  }

  void Subscribe(engine::AnyRef watcher, const ActionT& action) {
    auto pending = std::find(_removed.begin(), _removed.end(), action);
    if (pending != _removed.end()) _removed.erase(pending);
    if (std::find(_actions.begin(), _actions.end(), action) == _actions.end()) {
      _actions.push_back(action);
      EnsureWatchers();
      _watchers.push_back(watcher);
    }
  }

  void Unsubscribe(const ActionT& action) { SafeUnsubscribe(action); }

  void SafeUnsubscribe(const ActionT& action) { SafeUnsubscribe(IndexOf(action)); }
  void SafeUnsubscribe(int index) {
    if (index >= 0 && static_cast<size_t>(index) < _actions.size())
      _removed.push_back(_actions[static_cast<size_t>(index)]);
  }

  void FullUnsubscribe(const ActionT& action) { FullUnsubscribe(IndexOf(action)); }
  void FullUnsubscribe(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _actions.size()) return;
    _actions.erase(_actions.begin() + index);
    if (static_cast<size_t>(index) < _watchers.size()) _watchers.erase(_watchers.begin() + index);
  }

  // Runs every subscribed action in order; the length is read again before
  // every step, so actions subscribed during the delivery run in it. An error
  // of an action ends the delivery (without the clean-up) and reaches the firer.
  // A delivery started from inside another (an action firing the same type)
  // leaves the lists alone: the outer one still walks them by position, and
  // the clean-up waits for the outermost delivery to end.
  void Fire(const T& arg) {
    {
      Delivery delivery(delivering_);
      for (size_t i = 0; i < _actions.size(); ++i) {
        ActionT action = _actions[i];  // the list may grow while it runs
        if (std::find(_removed.begin(), _removed.end(), action) == _removed.end()) action(arg);
      }
    }
    CleanUp();
  }

  // Drops the unsubscribed actions; while a delivery runs, only marks stay.
  void CleanUp() override {
    if (delivering_ > 0) return;
    std::vector<ActionT> removed;
    removed.swap(_removed);
    for (const ActionT& action : removed) FullUnsubscribe(action);
    _removed.clear();
  }

  bool FixWatchers() override {
    CleanUp();
    EnsureWatchers();
    int dropped = 0;
    for (size_t i = 0; i < _watchers.size(); ++i) {
      if (_watchers[i].isDestroyedEntity()) {
        SafeUnsubscribe(static_cast<int>(i));
        ++dropped;
      }
    }
    if (dropped > 0) CleanUp();
    return dropped == 0;
  }

  const std::vector<ActionT>& Actions() const { return _actions; }
  const std::vector<ActionT>& Removed() const { return _removed; }

 private:
  int IndexOf(const ActionT& action) const {
    auto it = std::find(_actions.begin(), _actions.end(), action);
    return it == _actions.end() ? -1 : static_cast<int>(it - _actions.begin());
  }

  std::vector<ActionT> _actions;
  std::vector<ActionT> _removed;
  // Counts the deliveries in progress (nested ones too), also when an action throws.
  struct Delivery {
    int& count;
    explicit Delivery(int& c) : count(++c) {}
    ~Delivery() { --count; }
  };
  int delivering_ = 0;
};
