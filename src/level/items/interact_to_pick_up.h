#pragma once

#include <optional>
#include <string>

#include "level/items/interact_item_base.h"
#include "level/visuals/resource_file.h"
#include "platform/json/record.h"

namespace GamePlay {

class CreateOtherItemWhenChangeState;

struct InteractToPickData {
  TargetItem target = TargetItem::None;  // only MainChar queues
  std::string pickItemCode;
  bool checkChildCountActive = false;  // a tray: its active children (but the last) are the stock
  int touchHelperId = -1;              // the hint shown when the tray is empty

  JSON_FIELDS_BEGIN(InteractToPickData)
  JSON_FIELD(target)
  JSON_FIELD(pickItemCode)
  JSON_FIELD(checkChildCountActive)
  JSON_FIELD(touchHelperId)
  JSON_FIELDS_END
};

// A shelf or a producer's tray the main character takes an item from.
class InteractToPickUp : public InteractItemBase {
 public:
  std::optional<InteractToPickData> data;
  engine::Ref<CreateOtherItemWhenChangeState> changeState;
  engine::Ref<ResourceFile> resourceFile;
  bool focusRoomDirtyWhileHandFull = false;

  JSON_FIELDS_BEGIN(InteractToPickUp)
  JSON_BASE(InteractItemBase)
  JSON_FIELD(data)
  JSON_FIELD(changeState)
  JSON_FIELD(resourceFile)
  JSON_FIELD(focusRoomDirtyWhileHandFull)
  JSON_FIELDS_END

  void OnTouchButton() override;
  bool WorksForMainChar() const override { return true; }
  bool HandleMainChar() override;
  void DoMainChar();
  // The tray holds a unit (a shown child but the last).
  bool HasChildActive() const;
  void SetFoodToPlayer();

 protected:
  void OnEnable() override;
};

// The position id of an item's resource component, -1 without one.
int PositionOf(const ResourceFile* resource);
// Queues `posId` on the main character unless its queue is full.
void QueueOnMainChar(int posId);
// Walks the main character to `posId` and runs `arrive` there; false without one.
bool WalkMainCharTo(int posId, std::function<void()> arrive);

}  // namespace GamePlay
