#pragma once

#include <string>
#include <vector>

#include "platform/engine/entity.h"

namespace engine {

class Component;
struct TimeState;

// Timed calls addressed by owner and method name, in game time.
class InvokeScheduler {
 public:
  void Add(Component* owner, std::string method, double due, double repeatRate);
  void Cancel(const Component* owner);
  void Cancel(const Component* owner, const std::string& method);
  bool IsInvoking(const Component* owner) const;
  bool IsInvoking(const Component* owner, const std::string& method) const;
  // Calls each due entry once; a repeating one is due again one rate later.
  void Tick(const TimeState& time);
  size_t Count() const;
  void Clear();

 private:
  struct Entry {
    Ref<Component> owner;
    std::string method;
    double due;
    double repeatRate;  // 0 or less: once
    bool cancelled = false;
  };
  std::vector<Entry> entries_;
  std::vector<Entry> added_;
  bool passing_ = false;
};

}  // namespace engine
