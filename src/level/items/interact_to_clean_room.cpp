/*
 * Takes a room from Dirty to Free, either through the main character's timed work or at once
 * through the Genie event. A tap queues the room's position, HandleMainChar starts the walk,
 * DoMainChar checks the room and the hand on arrival, and FinishCleaning runs when the work time
 * is over. Both routes end in CleanRoom. The status is read from and written to the InteractToMove
 * on the same room, so the two components must agree on it.
 */
#include "level/items/interact_to_clean_room.h"

#include "level/game_play_manager.h"
#include "level/items/interact_to_pick_up.h"
#include "level/items/staff_work.h"
#include "map/achievements/achievement_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/audio/audio_manager.h"

ENGINE_REGISTER_COMPONENT_AS("InteractToCleanRoom", GamePlay::InteractToCleanRoom);

namespace GamePlay {

void InteractToCleanRoom::OnEnable() {
  if (!collection) collection = engine::Ref<CollectionItem>(GetComponent<CollectionItem>());
  if (!resourceFile) resourceFile = engine::Ref<ResourceFile>(GetComponent<ResourceFile>());
  if (!interactToMove) interactToMove = engine::Ref<InteractToMove>(GetComponent<InteractToMove>());
  if (!roomEffecter) roomEffecter = engine::Ref<RoomEffecter>(GetComponent<RoomEffecter>());
  if (!timer) timer = engine::Ref<ShowFoodTimer>(GetComponent<ShowFoodTimer>());
  TimedItem::OnEnable();
  // OnDisable removes an action built from the same object and method, so the two lines must be
  // changed together.
  GamePlayManager::onUsingGenie->Add(engine::Action<>(this, &InteractToCleanRoom::OnUsingGenie));
}

void InteractToCleanRoom::OnDisable() {
  TimedItem::OnDisable();
  GamePlayManager::onUsingGenie->Remove(engine::Action<>(this, &InteractToCleanRoom::OnUsingGenie));
}

// Without a room component this gives None, which is neither Dirty nor Free, so the Genie skips
// the item.
ItemStatus InteractToCleanRoom::RoomStatus() const {
  const InteractToMove* room = interactToMove.get();
  return room ? room->status : ItemStatus::None;
}

void InteractToCleanRoom::OnTouchButton() {
  if (RoomStatus() == ownerStatus) QueueOnMainChar(PositionOf(resourceFile.get()));
}

// Free is accepted too, because the Genie may clean the room after the tap was queued. The walk
// still takes place then, and DoMainChar drops the queued position.
bool InteractToCleanRoom::HandleMainChar() {
  const ItemStatus room = RoomStatus();
  if (room != ownerStatus && room != ItemStatus::Free) return false;
  return WalkMainCharTo(PositionOf(resourceFile.get()), WhileAlive(this, &InteractToCleanRoom::DoMainChar));
}

void InteractToCleanRoom::DoMainChar() {
  PlayerController* player = PlayerController::Instance();
  if (!player) return;
  const int posId = PositionOf(resourceFile.get());
  if (RoomStatus() != ItemStatus::Dirty) {
    player->HandleDontHaveItem();
    if (BubbleMainchar* b = player->bubble.get()) b->ShowBubbleHand();
    player->RemoveCachePositionWithId(posId);
    return;
  }
  if (!player->CheckHasItem(handRequireItem)) {
    StaffWork::RefuseMissing(player, handRequireItem);
    return;
  }
  ShowFoodTimer* clock = timer.get();
  if (!clock) {
    StaffWork::Release(player);
    return;
  }
  // One time drives the clock, the character's busy state and the work, so the three last equally
  // long.
  const float t = clock->GetTimePlay();
  clock->Play(t);
  player->DoingInTime(t);
  // The item is used up when the work starts, so a Genie that cuts the work short does not give it
  // back.
  player->RemoveHandItem(handRequireItem);
  engine::Ref<InteractToCleanRoom> self(this);
  StartWork(t, [self] {
    if (InteractToCleanRoom* item = self.get()) item->FinishCleaning();
  });
}

void InteractToCleanRoom::FinishCleaning() {
  PlayerController* player = PlayerController::Instance();
  StaffWork::Release(player);
  if (player) player->RemoveCachePositionWithId(PositionOf(resourceFile.get()));
  CleanRoom();
  StopCleaning();
}

void InteractToCleanRoom::StopCleaning() {
  StopWork();
  if (ShowFoodTimer* clock = timer.get()) clock->ForceKill();
}

// The display state is read before "idle" replaces it. If "full" was showing, the room is now free
// and gets the "enable" mark instead.
void InteractToCleanRoom::CleanRoom() {
  if (InteractToMove* room = interactToMove.get()) room->status = ItemStatus::Free;
  CollectionItem* states = collection.get();
  const bool marksShown = states && states->GetCurrentAnim() == "full";
  if (states) {
    states->SetAnim("idle");
    if (marksShown) states->ShowStatus("enable");
  }
  if (RoomEffecter* fx = roomEffecter.get()) fx->PlayFx("CleanRoom");
  AchievementManager::CountCleanRoom();
  AudioManager::Instance()->PlayAudio("Clean_Done");
}

void InteractToCleanRoom::OnUsingGenie() {
  if (RoomStatus() != ItemStatus::Dirty) return;
  // The running work is stopped before CleanRoom, and the release and queue removal that
  // FinishCleaning would do are done here.
  if (IsWorking()) {
    StopCleaning();
    PlayerController* player = PlayerController::Instance();
    StaffWork::Release(player);
    if (player) player->RemoveCachePositionWithId(PositionOf(resourceFile.get()));
  }
  CleanRoom();
}

}  // namespace GamePlay
