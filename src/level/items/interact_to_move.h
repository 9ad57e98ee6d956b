#pragma once

#include <optional>
#include <string>
#include <vector>

#include "level/floor/character_status.h"
#include "level/items/interact_item_base.h"
#include "level/visuals/collection_item.h"
#include "level/visuals/resource_file.h"
#include "platform/json/record.h"

namespace GamePlay {

// One tap rule of a room: which guest it takes from which line, and in
// which room state.
struct InteractToMoveItemInfor {
  TargetItem target = TargetItem::None;  // only Customer rules act
  ItemStatus ownerStatus = ItemStatus::Owner;
  std::optional<std::string> ownerAnimation;  // the room's display state needed; empty = any
  CharacterStatus targetStatus = CharacterStatus::None;
  std::optional<std::string> nameCodeManager;
  bool hideRoomStatus = false;
  ItemStatus changeOwnerStatusWhenMove = ItemStatus::Owner;
  ItemStatus changeOwnerStatusAfterMove = ItemStatus::Owner;  // None: the room's status stays
  std::optional<std::string> targetAnimationAfterMove;        // not read

  JSON_FIELDS_BEGIN(InteractToMoveItemInfor)
  JSON_FIELD(target)
  JSON_FIELD(ownerStatus)
  JSON_FIELD(ownerAnimation)
  JSON_FIELD(targetStatus)
  JSON_FIELD(nameCodeManager)
  JSON_FIELD(hideRoomStatus)
  JSON_FIELD(changeOwnerStatusWhenMove)
  JSON_FIELD(changeOwnerStatusAfterMove)
  JSON_FIELD(targetAnimationAfterMove)
  JSON_FIELDS_END
};

// A room. A tap gives the waiting guest of a rule's line this room; guests
// set its status as they order, are served and leave. Its display states
// are "idle", "checkedin" and "dirty", with the status marks "enable"
// (free for the guest at the desk) and "full" shown on top.
class InteractToMove : public InteractItemBase {
 public:
  std::vector<InteractToMoveItemInfor> data;
  engine::Ref<ResourceFile> resourceFile;
  engine::Ref<CollectionItem> collectionItem;
  std::optional<std::string> animBefore;  // not read

  JSON_FIELDS_BEGIN(InteractToMove)
  JSON_BASE(InteractItemBase)
  JSON_FIELD(data)
  JSON_FIELD(resourceFile)
  JSON_FIELD(collectionItem)
  JSON_FIELD(animBefore)
  JSON_FIELDS_END

  // Each rule in order; a rule that fires does not stop the later ones.
  void OnTouchButton() override;

  // The room's position id, -1 without a resource component.
  int GetPosId() const;
  void ShowStatusRoom();
  void HideStatusRoom();
  bool CheckRoomIsSelected() const;
  void RunAnim(const std::string& state);
  void SetUIRoomCheckedIn() { RunAnim("checkedin"); }
  void SetUIRoomFree() { RunAnim("idle"); }
  void ShowWarning(const std::string& state);
  // The display state, "" without a collection.
  std::string CurrentState() const;

 protected:
  // Every room is free when the floor is shown for a level.
  void OnEnable() override;
};

}  // namespace GamePlay
