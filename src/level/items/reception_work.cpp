/*
 * Holds two timed jobs of the receptionist: one makes units appear on a display, the other serves
 * the first waiting guest. Both queue their position on a tap, walk there through
 * WalkReceptionistTo and start their work on arrival. Results are applied in the work's callback,
 * which looks up the receptionist, the guest or the item again, because they may have changed or
 * gone in the meantime.
 */
#include "level/items/reception_work.h"

#include "foundation/utils/log_manager.h"
#include "level/characters/customer_controller.h"
#include "level/floor/customer_manager.h"
#include "level/items/interact_to_pick_up.h"
#include "level/items/staff_work.h"
#include "level/rules/upgrade_gameplay_manager.h"
#include "map/upgrade/upgrade_manager.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("InteractToCreatOtherItem", GamePlay::InteractToCreatOtherItem);
ENGINE_REGISTER_COMPONENT_AS("ServeInTime", GamePlay::ServeInTime);

namespace GamePlay {

namespace {
// Checks only for a full queue, so a position already queued can be queued again.
void QueueOnReceptionAgain(int posId) {
  ReceptionistController* receptionist = ReceptionistController::Instance();
  if (receptionist && !receptionist->IsMaxCachePosition()) receptionist->CachePositon(posId);
}
}  // namespace

// False tells the caller that no walk has begun, and `arrive` will not run.
bool WalkReceptionistTo(int posId, std::function<void()> arrive) {
  ReceptionistController* receptionist = ReceptionistController::Instance();
  if (!receptionist) return false;
  receptionist->MoveCharacter(posId, std::move(arrive), true);
  return true;
}

void InteractToCreatOtherItem::OnEnable() {
  if (!showTimerItem) showTimerItem = engine::Ref<ShowFoodTimer>(GetComponent<ShowFoodTimer>());
  if (!resourceFile) resourceFile = engine::Ref<ResourceFile>(GetComponent<ResourceFile>());
  const ResourceFile* resource = resourceFile.get();
  // The row is fetched on enable, and CreateItem takes its quantity from this copy rather than
  // looking it up again.
  upgData = UpgradeManager::GetUpgradeData(resource ? resource->upgradeByConfigName.value_or("") : "", -1);
  TimedItem::OnEnable();
}

void InteractToCreatOtherItem::OnTouchButton() {
  if (target == TargetItem::Receptionist) QueueOnReceptionAgain(PositionOf(resourceFile.get()));
}

bool InteractToCreatOtherItem::HandleReception() {
  return WalkReceptionistTo(PositionOf(resourceFile.get()), WhileAlive(this, &InteractToCreatOtherItem::Reception));
}

void InteractToCreatOtherItem::Reception() {
  ReceptionistController* receptionist = ReceptionistController::Instance();
  const std::optional<float> time = StaffWork::PlayTimer(showTimerItem.get(), receptionist);
  // Without a time no work starts and nothing is created.
  if (!time) return;
  const float t = *time;
  if (receptionist) receptionist->DoingInTime(t);
  engine::Ref<InteractToCreatOtherItem> self(this);
  StartWork(t, [self] {
    InteractToCreatOtherItem* item = self.get();
    if (!item) return;
    item->CreateItem();
    StaffWork::Release(ReceptionistController::Instance());
  });
}

// Shows the first children up to the upgrade's quantity, limited by what exists: quantity 3 with 5
// children shows 3, quantity 9 shows all 5. Children beyond the quantity are not hidden.
void InteractToCreatOtherItem::CreateItem() {
  engine::Object* made = objCreat.get();
  if (!made || !upgData) return;
  for (size_t i = 0; i < static_cast<size_t>(upgData->quantity) && i < made->childCount(); ++i)
    made->GetChild(i)->SetActive(true);
}

void ServeInTime::OnEnable() {
  if (!showTimerItem) showTimerItem = engine::Ref<ShowFoodTimer>(GetComponent<ShowFoodTimer>());
  if (!resourceFile) resourceFile = engine::Ref<ResourceFile>(GetComponent<ResourceFile>());
  TimedItem::OnEnable();
}

void ServeInTime::OnTouchButton() {
  if (target == TargetItem::Receptionist) QueueOnReceptionAgain(PositionOf(resourceFile.get()));
}

bool ServeInTime::HandleReception() {
  return WalkReceptionistTo(PositionOf(resourceFile.get()), WhileAlive(this, &ServeInTime::DoReception));
}

void ServeInTime::DoReception() {
  ReceptionistController* receptionist = ReceptionistController::Instance();
  if (!receptionist) return;
  CustomerManager* guests = CustomerManager::Instance();
  // The guest is chosen on arrival rather than at the tap, so whoever is first in line by then is
  // served.
  CustomerController* guest = guests ? guests->GetFirstCusOrderInDic(NameCode()) : nullptr;
  if (!guest) {
    receptionist->HandleDontHaveItem();
    return;
  }
  const FoodInfor* order = guest->GetPreviousFoodInfor();
  engine::Object* unit = nullptr;
  // Stock matters only when both the upgrade name and the sets are given. Otherwise `unit` stays
  // null and the guest is served without using any.
  if (!fillUpItemBy.empty() && !itemFillDatas.empty()) {
    const std::optional<UpgradeData> row = UpgradeGameplayManager::GetUpgradeConfig(fillUpItemBy);
    // A missing upgrade row counts as level 1, which is also the default level of a set.
    ItemFillUpData* set = FillUpSetOfLevel(itemFillDatas, row ? row->level : 1);
    if (!set) {
      LogManager::Log("null item hide data at ServeInTime");
    } else {
      // A guest without an order record ends up in the same refusal as an empty stock, only
      // without the food bubble.
      unit = order ? set->GetHideItem(order->nameCode.value_or("")) : nullptr;
      if (!unit) {
        // The refusal comes before any timer starts, so no time is lost on a dish that is not
        // there.
        if (order)
          if (BubbleMainchar* b = receptionist->bubble.get()) b->ShowBubbleFood(order);
        StaffWork::ShowHint(touchHelperId);
        receptionist->HandleDontHaveItem();
        return;
      }
    }
  }
  if (!showTimerItem.get()) LogManager::Log("show timer null");
  const std::optional<float> time = StaffWork::PlayTimer(showTimerItem.get(), receptionist);
  if (!time) return;
  const float t = *time;
  receptionist->DoingInTime(t);
  engine::Ref<CustomerController> served(guest);
  // The unit found now is remembered but stays visible during the work; it is not reserved and
  // still counts as stock until the callback hides it.
  engine::Ref<engine::Object> stock(unit);
  StartWork(t, [served, stock] {
    ReceptionistController* desk = ReceptionistController::Instance();
    CustomerController* customer = served.get();
    // The guest may have left or changed state during the work. Payment, the served flag and the
    // use of stock all depend on this check, so a failed serving costs no unit.
    if (customer && customer->ReadyToSelect()) {
      // The order is read at the end: a record gone meanwhile pays nothing.
      if (const FoodInfor* food = customer->GetPreviousFoodInfor()) customer->AddCoinServeFood(*food);
      // The guest counts as served even when the order record is gone and no coins were added.
      customer->SetStatusServeDone(true);
      if (engine::Object* u = stock.get()) u->SetActive(false);
    } else if (desk) {
      desk->HandleDontHaveItem();
    }
    // Runs after success and failure alike, so the receptionist can take the next job.
    StaffWork::Release(desk);
  });
}

}  // namespace GamePlay
