#pragma once

#include <string>
#include <vector>

#include "foundation/singleton/singleton_once.h"
#include "level/items/interact_item_base.h"
#include "platform/json/record.h"

namespace GamePlay {

class InteractToMove;

// The registry of the floor's tappable places (a scene singleton of the
// floor template): entry i is a place's item and listPosInteractId[i] the
// position id under which it is dispatched. A dispatch looks at every item
// component of the entry's object; only the first entry of a position id is
// ever reached. Also the helpers over the level's rooms.
class InteractItemManager : public SingletonOnce<InteractItemManager> {
 public:
  std::vector<engine::Ref<InteractItemBase>> listInteractItem;
  std::vector<int> listPosInteractId;

  JSON_FIELDS_BEGIN(InteractItemManager)
  JSON_FIELD(listInteractItem)
  JSON_FIELD(listPosInteractId)
  JSON_FIELDS_END

  // A free staff member's queued place: every component of the main
  // character's (or the receptionist's) kinds is offered the work. When none
  // takes it (or the place is unknown) the staff member drops that queue
  // entry and is free again, so it never stays working without a walk.
  void GetActionMainCharByPosId(int posId);
  void GetActionReceptionByPosId(int posId);
  // Tutorial taps: the same place lookup, then the tap handlers of the kinds.
  void GetActionMainCharByPosIdTut(int posId);
  void GetActionReceptionByPosIdTut(int posId);
  void GetActionCusByPosId(int posId);

  // The room of that name whose position id is `posId`, or nothing.
  InteractToMove* GetItemWithPosIdAndNameCode(const std::string& roomName, int posId) const;
  // Shows every room's status mark; the free rooms' count and position ids in registry order.
  void ShowRoomStatusNew(int& countFree, std::vector<int>& listFree);
  void ShowRoomStatus(int& countFree);
  // Hides every room's marks and restores its look from its status.
  void HideRoomStatus();
  // Some room shows a status mark.
  bool CheckHasRoomEnable() const;
  std::vector<int> GetListRoomDirty() const;

  // The item components of the place dispatched under `posId`, or none.
  std::vector<InteractItemBase*> ItemsAt(int posId) const;
  // Each room of the level, once per matching room record, in registry order.
  std::vector<InteractToMove*> RoomsOfLevel() const;
};

}  // namespace GamePlay
