#pragma once

#include <string>

#include "level/items/interact_to_move.h"
#include "level/items/timed_item.h"
#include "level/visuals/collection_item.h"
#include "level/visuals/resource_file.h"
#include "level/visuals/room_effecter.h"
#include "level/visuals/show_food_timer.h"
#include "platform/json/record.h"

namespace GamePlay {

// Cleaning a dirty room (on the room's object): the main character brings
// the required item, which is used up, and works the cleaning time. The
// Genie booster cleans every dirty room at once.
class InteractToCleanRoom : public TimedItem {
 public:
  ItemStatus ownerStatus = ItemStatus::Dirty;  // the room status a tap needs
  std::string handRequireItem;
  engine::Ref<CollectionItem> collection;
  engine::Ref<ResourceFile> resourceFile;
  engine::Ref<InteractToMove> interactToMove;
  engine::Ref<RoomEffecter> roomEffecter;
  engine::Ref<ShowFoodTimer> timer;

  JSON_FIELDS_BEGIN(InteractToCleanRoom)
  JSON_BASE(TimedItem)
  JSON_FIELD(ownerStatus)
  JSON_FIELD(handRequireItem)
  JSON_FIELD(collection)
  JSON_FIELD(resourceFile)
  JSON_FIELD(interactToMove)
  JSON_FIELD(roomEffecter)
  JSON_FIELD(timer)
  JSON_FIELDS_END

  void OnTouchButton() override;
  bool WorksForMainChar() const override { return true; }
  bool HandleMainChar() override;
  void DoMainChar();
  // The room is clean now: Free, idle (its free mark when marks show).
  void CleanRoom();
  void OnUsingGenie();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ItemStatus RoomStatus() const;
  void StopCleaning();
  void FinishCleaning();
};

}  // namespace GamePlay
