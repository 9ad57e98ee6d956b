#pragma once

#include "level/floor/customer_manager.h"
#include "platform/engine/object.h"

namespace GamePlay {

// The component `T` of a staff member the guest manager holds (mainChar,
// reception), or nothing without a floor.
template <class T>
T* StaffOf(engine::Ref<engine::Object> CustomerManager::*member) {
  CustomerManager* guests = CustomerManager::Instance();
  engine::Object* object = guests ? (guests->*member).get() : nullptr;
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace GamePlay
