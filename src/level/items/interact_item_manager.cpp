/*
 * Routes staff work, tutorial taps and room queries to the floor's items. Dispatch resolves a
 * position id through ItemsAt, filters the components by the kind of staff they work for, and
 * frees the staff member when no handler accepts. Most room queries go through RoomsOfLevel, which
 * narrows the registry to rooms named in the level's configuration. The two registry lists are
 * parallel, so an entry and its id must be added or removed at the same index.
 */
#include "level/items/interact_item_manager.h"

#include "level/characters/player_controller.h"
#include "level/characters/receptionist_controller.h"
#include "level/floor/game_play_config.h"
#include "level/floor/positon_check_manager.h"
#include "level/items/interact_item_counter.h"
#include "level/items/interact_to_move.h"
#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("InteractItemManager", GamePlay::InteractItemManager);

namespace GamePlay {

std::vector<InteractItemBase*> InteractItemManager::ItemsAt(int posId) const {
  // The shorter list bounds the search, so an entry without an id, or an id without an entry, is
  // not reached.
  for (size_t i = 0; i < listPosInteractId.size() && i < listInteractItem.size(); ++i) {
    if (listPosInteractId[i] != posId) continue;
    const InteractItemBase* entry = listInteractItem[i].get();
    // An empty first match ends the search; a later entry with the same id is not tried in its
    // place.
    if (!entry) return {};
    return entry->gameObject()->GetComponents<InteractItemBase>();
  }
  return {};
}

void InteractItemManager::GetActionMainCharByPosId(int posId) {
  // The handler call stands left of the || below, because short-circuiting would otherwise skip
  // the remaining components once one had accepted.
  bool taken = false;
  // Every component is offered the work, also after one took it.
  for (InteractItemBase* item : ItemsAt(posId))
    if (item->WorksForMainChar()) taken = item->HandleMainChar() || taken;
  if (PlayerController* player = PlayerController::Instance(); player && !taken) player->ReleaseAction();
}

void InteractItemManager::GetActionReceptionByPosId(int posId) {
  bool taken = false;
  for (InteractItemBase* item : ItemsAt(posId))
    if (item->WorksForReception()) taken = item->HandleReception() || taken;
  if (ReceptionistController* receptionist = ReceptionistController::Instance(); receptionist && !taken)
    receptionist->ReleaseAction();
}

// Goes through the tap handler, so the work is queued as for a real tap; no queue entry is being
// served here, hence nothing to release.
void InteractItemManager::GetActionMainCharByPosIdTut(int posId) {
  for (InteractItemBase* item : ItemsAt(posId))
    if (item->WorksForMainChar()) item->OnTouchButton();
}

void InteractItemManager::GetActionReceptionByPosIdTut(int posId) {
  for (InteractItemBase* item : ItemsAt(posId))
    if (item->WorksForReception()) item->OnTouchButton();
}

void InteractItemManager::GetActionCusByPosId(int posId) {
  for (InteractItemBase* item : ItemsAt(posId))
    if (dynamic_cast<InteractItemCounter*>(item) || dynamic_cast<InteractToMove*>(item)) item->OnTouchButton();
}

// Searches the whole registry, so a room is found even when the level's configuration does not
// list it.
InteractToMove* InteractItemManager::GetItemWithPosIdAndNameCode(const std::string& roomName, int posId) const {
  for (const engine::Ref<InteractItemBase>& ref : listInteractItem) {
    auto* room = dynamic_cast<InteractToMove*>(ref.get());
    if (room && room->gameObject()->name() == roomName && room->GetPosId() == posId) return room;
  }
  return nullptr;
}

std::vector<InteractToMove*> InteractItemManager::RoomsOfLevel() const {
  std::vector<InteractToMove*> rooms;
  const GamePlayConfig* config = GamePlayConfig::Instance();
  // Without a configuration there are no rooms, so the queries built on this report zero, false or
  // an empty list.
  if (!config) return rooms;
  for (const engine::Ref<InteractItemBase>& ref : listInteractItem) {
    auto* room = dynamic_cast<InteractToMove*>(ref.get());
    if (!room) continue;
    for (const RoomInfor& record : config->listRoom)
      if (record.roomName && *record.roomName == room->gameObject()->name()) rooms.push_back(room);
  }
  return rooms;
}

void InteractItemManager::ShowRoomStatusNew(int& countFree, std::vector<int>& listFree) {
  countFree = 0;
  listFree.clear();
  // Marks are shown on rooms of every status, but only free ones are reported: Free at 3, Dirty at
  // 5 and Free at 8 give a count of 2 and the list 3, 8.
  for (InteractToMove* room : RoomsOfLevel()) {
    room->ShowStatusRoom();
    if (room->status != ItemStatus::Free) continue;
    ++countFree;
    listFree.push_back(room->GetPosId());
  }
}

void InteractItemManager::ShowRoomStatus(int& countFree) {
  std::vector<int> ignored;
  ShowRoomStatusNew(countFree, ignored);
}

void InteractItemManager::HideRoomStatus() {
  for (InteractToMove* room : RoomsOfLevel()) room->HideStatusRoom();
}

bool InteractItemManager::CheckHasRoomEnable() const {
  for (InteractToMove* room : RoomsOfLevel())
    if (room->CheckRoomIsSelected()) return true;
  return false;
}

std::vector<int> InteractItemManager::GetListRoomDirty() const {
  std::vector<int> dirty;
  for (InteractToMove* room : RoomsOfLevel())
    if (room->status == ItemStatus::Dirty) dirty.push_back(room->GetPosId());
  return dirty;
}

}  // namespace GamePlay
