/*
 * Gives a room to a waiting guest and keeps the room's status and its look. The status is the
 * lasting fact; the look lives in the CollectionItem and may be covered for a while by a mark,
 * after which HideStatusRoom rebuilds it from the status. A tap tries the rules in turn, and a
 * match passes the room's name, order code and position to the guest.
 */
#include "level/items/interact_to_move.h"

#include "level/characters/customer_anim.h"
#include "level/characters/customer_controller.h"
#include "level/floor/customer_manager.h"
#include "level/floor/game_play_config.h"
#include "level/items/interact_item_manager.h"
#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("InteractToMove", GamePlay::InteractToMove);

namespace GamePlay {

void InteractToMove::OnEnable() {
  if (!resourceFile) resourceFile = engine::Ref<ResourceFile>(GetComponent<ResourceFile>());
  if (!collectionItem) collectionItem = engine::Ref<CollectionItem>(GetComponent<CollectionItem>());
  ChangeStatus(ItemStatus::Free);
  RunAnim("idle");
  InteractItemBase::OnEnable();
}

void InteractToMove::OnTouchButton() {
  CustomerManager* guests = CustomerManager::Instance();
  if (!guests) return;
  const std::vector<InteractToMoveItemInfor> rules = data;  // a rule may change what the next one sees
  for (const InteractToMoveItemInfor& rule : rules) {
    if (rule.target != TargetItem::Customer || status != rule.ownerStatus) continue;
    // A rule that names "enable", for example, fires only while that mark is showing, so a tap on
    // the plain "idle" room passes it by.
    if (rule.ownerAnimation && !rule.ownerAnimation->empty() && *rule.ownerAnimation != CurrentState()) continue;
    CustomerController* guest =
        guests->GetFirstCusOrderWithStatus(rule.nameCodeManager.value_or(""), rule.targetStatus);
    // An empty line is no failure: the next rule is still tried.
    if (!guest) continue;
    // This comes before RunAnim below, so "checkedin" is the look that stays.
    if (rule.hideRoomStatus)
      if (InteractItemManager* items = InteractItemManager::Instance()) items->HideRoomStatus();
    // The AfterMove field works only as a switch here, and the value written is WhenMove. With
    // None the status stays Free, for example; with any other value it becomes WhenMove.
    if (rule.changeOwnerStatusAfterMove != ItemStatus::None) ChangeStatus(rule.changeOwnerStatusWhenMove);
    RoomInfor room;
    // The object's name identifies the room and is also the key to its order code, so renaming the
    // object in the scene changes both.
    room.roomName = gameObject()->name();
    if (const GamePlayConfig* config = GamePlayConfig::Instance())
      room.nameCodeOrder = config->GetRoomNameCodeOrder(gameObject()->name());
    room.roomPositionId = GetPosId();
    RunAnim("checkedin");
    guest->SetRoomInfor(room, false);
    guest->SetStatusServeDone(false);
    guest->SetMixAnimation(1, CustomerAnim::FaceSmile, false);
  }
}

int InteractToMove::GetPosId() const {
  const ResourceFile* resource = resourceFile.get();
  return resource ? resource->positionId : -1;
}

std::string InteractToMove::CurrentState() const {
  const CollectionItem* looks = collectionItem.get();
  return looks ? looks->GetCurrentAnim() : std::string();
}

// Only Free gets "enable"; every other status, Dirty included, shows as "full".
void InteractToMove::ShowStatusRoom() {
  if (CollectionItem* looks = collectionItem.get()) looks->ShowStatus(status == ItemStatus::Free ? "enable" : "full");
}

// Either mark may be up, so both are hidden before the plain look is restored. A status other than
// the three below, such as Order, keeps the look it has.
void InteractToMove::HideStatusRoom() {
  CollectionItem* looks = collectionItem.get();
  if (!looks) return;
  looks->HideStatus("enable");
  looks->HideStatus("full");
  if (status == ItemStatus::Free) looks->SetAnim("idle");
  if (status == ItemStatus::CheckIn) looks->SetAnim("checkedin");
  if (status == ItemStatus::Dirty) looks->SetAnim("dirty");
}

// A room counts as selected while its current display state is one of the marks, not through a
// flag of its own.
bool InteractToMove::CheckRoomIsSelected() const {
  const std::string state = CurrentState();
  return state == "enable" || state == "full";
}

void InteractToMove::RunAnim(const std::string& state) {
  if (CollectionItem* looks = collectionItem.get()) looks->SetAnim(state);
}

void InteractToMove::ShowWarning(const std::string& state) {
  if (CollectionItem* looks = collectionItem.get()) looks->ShowStatus(state);
}

}  // namespace GamePlay
