#pragma once

#include <vector>

#include "foundation/singleton/singleton_once.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"

namespace GamePlay {

// The guest manager of a hotel floor (a scene singleton of the floor
// template). Minimal until the guests land: the staff and the guest pool are
// plain object lists that nothing fills yet, and a spawn tick only counts
// itself.
class CustomerManager : public SingletonOnce<CustomerManager> {
 public:
  engine::Ref<engine::Object> mainChar;                   // the main character once created
  engine::Ref<engine::Object> reception;                  // the receptionist once created
  std::vector<engine::Ref<engine::Object>> listCustomer;  // the guest pool

  JSON_FIELDS_BEGIN(CustomerManager)
  JSON_FIELDS_END

  // The pool holds at least the level's guest count.
  bool DoneCreatCus() const;
  // One spawn tick (no guest is made yet).
  void CreateCus() { ++createCalls; }
  // Returns every guest to the pool at a level reset (none exist yet).
  void HideAllCus() {}

  int createCalls = 0;
};

}  // namespace GamePlay
