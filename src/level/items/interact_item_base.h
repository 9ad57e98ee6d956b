#pragma once

#include <functional>
#include <optional>
#include <string>

#include "level/items/item_status.h"
#include "level/items/touch_area.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"

namespace GamePlay {

// An action that runs `then` on `item` only while the item still lives
// (staff arrive after a walk, when the item may be gone).
template <class Item>
std::function<void()> WhileAlive(Item* item, void (Item::*then)()) {
  engine::Ref<Item> self(item);
  return [self, then] {
    if (Item* alive = self.get()) (alive->*then)();
  };
}

// Base of every tappable item of the floor. A tap either acts on a guest
// directly (rooms, the reception counter) or queues the item's place on a
// staff member, whose dispatch then offers the work to the item kinds of
// its own (HandleMainChar / HandleReception). While enabled, an item hears
// the level's pause, resume and reset.
class InteractItemBase : public engine::Component {
 public:
  ItemStatus status = ItemStatus::None;
  std::optional<std::string> nameCodeManagerCus;  // the guest line this item serves
  engine::Ref<TouchArea> touchArea;
  bool isInitEvent = false;

  JSON_FIELDS_BEGIN(InteractItemBase)
  JSON_FIELD(status)
  JSON_FIELD(nameCodeManagerCus)
  JSON_FIELD(touchArea)
  JSON_FIELDS_END

  virtual void OnPauseGame() {}
  virtual void OnUnPause() {}
  virtual void OnResetLevel() {}
  // Binds the tap handler to the touch area, once for the item's life.
  virtual void InitEventButton();
  virtual void OnTouchButton() {}
  virtual void ChangeStatus(ItemStatus newStatus) { status = newStatus; }

  // The kinds of staff work: true for a kind the dispatch of that staff
  // member offers its work to. A handler that takes the work starts the
  // staff member's walk and answers true.
  virtual bool WorksForMainChar() const { return false; }
  virtual bool WorksForReception() const { return false; }
  virtual bool HandleMainChar() { return false; }
  virtual bool HandleReception() { return false; }

  std::string NameCode() const { return nameCodeManagerCus.value_or(""); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace GamePlay
