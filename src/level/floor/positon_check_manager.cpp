/*
 * Marks the places in a staff member's work queue with icons on the floor, where the icon index is
 * the place in the queue. Each staff member has a list of records beside the icons: adding a
 * position appends one, finishing the head shifts everything down, and cancelling a position
 * redraws from the records. Both must change together, or a later redraw shows places that differ
 * from the queue.
 */
#include "level/floor/positon_check_manager.h"

#include "level/characters/staff_character.h"
#include "level/floor/customer_manager.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("PositionChecker", GamePlay::PositionChecker);
ENGINE_REGISTER_COMPONENT_AS("PositonCheckManager", GamePlay::PositonCheckManager);

namespace GamePlay {

void PositionChecker::ShowIcon(int index) {
  // Filters out place -1, which AddPositonId computes for an empty queue, and places beyond the
  // icons of this set.
  if (index < 0 || index >= static_cast<int>(checkerIcons.size())) return;
  if (engine::Object* icon = checkerIcons[index].get()) icon->SetActive(true);
}

void PositionChecker::HideAll() {
  for (const engine::Ref<engine::Object>& icon : checkerIcons)
    if (engine::Object* o = icon.get()) o->SetActive(false);
}

std::vector<int> PositionChecker::Shown() const {
  std::vector<int> shown;
  for (size_t k = 0; k < checkerIcons.size(); ++k)
    if (const engine::Object* o = checkerIcons[k].get(); o && o->activeSelf()) shown.push_back(static_cast<int>(k));
  return shown;
}

void PositionChecker::ShiftDown() {
  // Taken before HideAll wipes the state. With icons 0 and 2 shown, 0 drops out and 2 moves to 1.
  const std::vector<int> shown = Shown();
  HideAll();
  for (int k : shown)
    if (k > 0) ShowIcon(k - 1);
}

PositionChecker* PositonCheckManager::FirstAt(int posId) const {
  for (const engine::Ref<PositionChecker>& ref : listChecker)
    if (PositionChecker* set = ref.get(); set && set->positionId == posId) return set;
  return nullptr;
}

std::vector<CheckerInfor>* PositonCheckManager::RecordsOf(TargetItem target) {
  if (target == TargetItem::MainChar) return &listCheckerInfor;
  if (target == TargetItem::Receptionist) return &listCheckerInforReception;
  return nullptr;
}

namespace {
int QueueLength(TargetItem target) {
  CustomerManager* guests = CustomerManager::Instance();
  engine::Object* staff = nullptr;
  // Any target but the main character reads the receptionist here; AddPositonId turns other
  // targets away before calling.
  if (guests) staff = (target == TargetItem::MainChar ? guests->mainChar : guests->reception).get();
  const StaffCharacter* character = staff ? staff->GetComponent<StaffCharacter>() : nullptr;
  return character ? character->GetNumPositon() : 0;
}
}  // namespace

void PositonCheckManager::AddPositonId(int posId, TargetItem target) {
  PositionChecker* set = FirstAt(posId);
  std::vector<CheckerInfor>* records = RecordsOf(target);
  if (!set || !records) return;
  // The position must already be in the staff member's queue: a length of 3 gives place 2.
  const int place = QueueLength(target) - 1;
  set->ShowIcon(place);
  records->push_back(CheckerInfor{set->positionId, place});
}

void PositonCheckManager::ChangeShowItem(TargetItem target) {
  std::vector<CheckerInfor>* records = RecordsOf(target);
  if (!records) return;
  if (!records->empty()) records->erase(records->begin());
  // Once the head is gone, places 1 and 2 become 0 and 1, in step with the icons that ShiftDown
  // moves.
  for (CheckerInfor& record : *records) --record.indexShow;
  for (const engine::Ref<PositionChecker>& ref : listChecker)
    if (PositionChecker* set = ref.get(); set && set->target == target) set->ShiftDown();
}

void PositonCheckManager::ChangeShowItemWithIndex(TargetItem target, int posId) {
  std::vector<CheckerInfor>* records = RecordsOf(target);
  if (!records) return;
  // The old icons go first, while the new places are still to be worked out. All records of the
  // position are then removed and the rest numbered from 0, closing the gaps.
  HideWithTarget(target);
  std::erase_if(*records, [posId](const CheckerInfor& r) { return r.posId == posId; });
  for (size_t i = 0; i < records->size(); ++i) {
    CheckerInfor& record = (*records)[i];
    record.indexShow = static_cast<int>(i);
    if (PositionChecker* set = FirstAt(record.posId)) set->ShowIcon(record.indexShow);
  }
}

void PositonCheckManager::HideWithTarget(TargetItem target) {
  for (const engine::Ref<PositionChecker>& ref : listChecker)
    if (PositionChecker* set = ref.get(); set && set->target == target) set->HideAll();
}

// Touches only the icons. The records stay, so ChangeShowItemWithIndex can draw them again; Forget
// drops both for one target.
void PositonCheckManager::HideAll() {
  for (const engine::Ref<PositionChecker>& ref : listChecker)
    if (PositionChecker* set = ref.get()) set->HideAll();
}

void PositonCheckManager::Forget(TargetItem target) {
  HideWithTarget(target);
  if (std::vector<CheckerInfor>* records = RecordsOf(target)) records->clear();
}

}  // namespace GamePlay
