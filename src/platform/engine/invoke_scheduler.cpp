/*
 * Keeps timed calls as entries and looks each method up by name on its owner when the entry falls
 * due. Tick walks the list by index while the called methods may add, cancel or query entries.
 * Additions during that walk go to a second list and cancellations set a flag, so neither changes
 * the shape of the list being walked.
 */
#include "platform/engine/invoke_scheduler.h"

#include <algorithm>
#include <functional>

#include "platform/core/log.h"
#include "platform/engine/component.h"
#include "platform/engine/time.h"

namespace engine {

namespace {
// A destroyed owner's handle reads as null, so without the null test a null owner would match its
// leftover entries.
bool Owns(const Ref<Component>& ref, const Component* owner) { return ref.get() == owner && owner != nullptr; }
}  // namespace

void InvokeScheduler::Add(Component* owner, std::string method, double due, double repeatRate) {
  Entry e{Ref<Component>(owner), std::move(method), due, repeatRate};
  (passing_ ? added_ : entries_).push_back(std::move(e));
}

void InvokeScheduler::Cancel(const Component* owner) {
  for (auto* list : {&entries_, &added_})
    for (Entry& e : *list)
      if (Owns(e.owner, owner)) e.cancelled = true;
}

void InvokeScheduler::Cancel(const Component* owner, const std::string& method) {
  for (auto* list : {&entries_, &added_})
    for (Entry& e : *list)
      if (Owns(e.owner, owner) && e.method == method) e.cancelled = true;
}

bool InvokeScheduler::IsInvoking(const Component* owner) const {
  for (const auto* list : {&entries_, &added_})
    for (const Entry& e : *list)
      if (!e.cancelled && Owns(e.owner, owner)) return true;
  return false;
}

bool InvokeScheduler::IsInvoking(const Component* owner, const std::string& method) const {
  for (const auto* list : {&entries_, &added_})
    for (const Entry& e : *list)
      if (!e.cancelled && Owns(e.owner, owner) && e.method == method) return true;
  return false;
}

void InvokeScheduler::Tick(const TimeState& time) {
  passing_ = true;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].cancelled) continue;
    Component* owner = entries_[i].owner.get();
    if (!owner) {
      entries_[i].cancelled = true;
      continue;
    }
    if (time.time < entries_[i].due) continue;
    // Settled before the call, so that inside it a one-time entry no longer counts as invoking and
    // a repeating one can still be cancelled. The next due time builds on the old one: due 1.0 at
    // rate 0.5, reached at 1.7, becomes 1.5 and fires again on the next tick.
    if (entries_[i].repeatRate > 0)
      entries_[i].due += entries_[i].repeatRate;
    else
      entries_[i].cancelled = true;
    // Copy: the call may add entries, and the list must not move under it.
    std::string method = entries_[i].method;
    if (const auto* found = owner->FindMethod(method)) {
      std::function<void()> fn = *found;
      fn();
    } else {
      Log::Error("Trying to Invoke method: " + owner->TypeName() + "." + method + " couldn't be called.");
    }
  }
  passing_ = false;
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
  // Entries added during the pass get their first chance on the next Tick.
  for (Entry& e : added_)
    if (!e.cancelled) entries_.push_back(std::move(e));
  added_.clear();
}

size_t InvokeScheduler::Count() const {
  size_t n = 0;
  for (const auto* list : {&entries_, &added_})
    for (const Entry& e : *list)
      if (!e.cancelled) ++n;
  return n;
}

void InvokeScheduler::Clear() {
  entries_.clear();
  added_.clear();
}

}  // namespace engine
