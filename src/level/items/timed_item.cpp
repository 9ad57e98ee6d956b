/*
 * Runs an item's work as a single delayed call kept in `tweenDoing`.
 */
#include "level/items/timed_item.h"

#include "level/items/staff_work.h"

namespace GamePlay {

void TimedItem::StartWork(float seconds, std::function<void()> onDone) {
  engine::Ref<TimedItem> self(this);
  tweenDoing = StaffWork::StartDelay(this, seconds, [self, onDone = std::move(onDone)] {
    TimedItem* item = self.get();
    if (!item) return;
    // Cleared before `onDone`, which may start the next work; clearing afterwards would drop that
    // new delay.
    item->tweenDoing = {};
    if (onDone) onDone();
  });
}

}  // namespace GamePlay
