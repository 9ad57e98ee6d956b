#pragma once

#include <vector>

#include "foundation/singleton/singleton_once.h"
#include "level/items/item_status.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"

namespace GamePlay {

// The numbered markers at one floor place for one staff member's queue:
// icon k shows that the action at queue place k (0 = next) is here.
class PositionChecker : public engine::Component {
 public:
  int positionId = -1;
  TargetItem target = TargetItem::None;
  std::vector<engine::Ref<engine::Object>> checkerIcons;

  JSON_FIELDS_BEGIN(PositionChecker)
  JSON_FIELD(positionId)
  JSON_FIELD(target)
  JSON_FIELD(checkerIcons)
  JSON_FIELDS_END

  void ShowIcon(int index);
  void HideAll();
  // Every shown icon k > 0 becomes icon k - 1; icon 0 goes.
  void ShiftDown();
  // The queue places shown, in icon order.
  std::vector<int> Shown() const;
};

// One shown marker of a staff member's queue.
struct CheckerInfor {
  int posId = 0;
  int indexShow = 0;
};

// The marker sets of the floor and the records of the markers shown for
// each staff member's queue, in queue order.
class PositonCheckManager : public SingletonOnce<PositonCheckManager> {
 public:
  std::vector<engine::Ref<PositionChecker>> listChecker;
  std::vector<CheckerInfor> listCheckerInfor;
  std::vector<CheckerInfor> listCheckerInforReception;

  JSON_FIELDS_BEGIN(PositonCheckManager)
  JSON_FIELD(listChecker)
  JSON_FIELDS_END

  // The entry just appended to that staff member's queue.
  void AddPositonId(int posId, TargetItem target);
  // The head of that queue was done.
  void ChangeShowItem(TargetItem target);
  // Every entry of `posId` was cancelled: the markers are numbered afresh.
  void ChangeShowItemWithIndex(TargetItem target, int posId);
  void HideWithTarget(TargetItem target);
  void HideAll();
  // Level reset of one staff member: its markers hidden, its records dropped.
  void Forget(TargetItem target);
  std::vector<CheckerInfor>* RecordsOf(TargetItem target);

 private:
  PositionChecker* FirstAt(int posId) const;
};

}  // namespace GamePlay
