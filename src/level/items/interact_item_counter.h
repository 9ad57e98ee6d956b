#pragma once

#include <vector>

#include "level/items/interact_item_base.h"
#include "platform/json/record.h"

namespace GamePlay {

// A reception counter tapped directly, without staff: it offers rooms to the
// first guest of its line waiting to check in (lighting the rooms' status
// marks) or checks out the first guest waiting to leave.
class InteractItemCounter : public InteractItemBase {
 public:
  JSON_FIELDS_BEGIN(InteractItemCounter)
  JSON_BASE(InteractItemBase)
  JSON_FIELDS_END

  void OnTouchButton() override;

  // Shows the rooms' marks for a guest checking in; with no room free the
  // receptionist says so and the dirty rooms get hints.
  static void OfferRooms();
  // After the marks were shown: with no free room the receptionist says so
  // for 1.5 s and the dirty rooms get hints; with marks already shown
  // before, the free rooms get hints.
  static void HintRooms(int countFree, const std::vector<int>& freeRooms, bool shownBefore);
};

}  // namespace GamePlay
