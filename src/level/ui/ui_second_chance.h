#pragma once

#include "foundation/tables/table_second_chance.h"
#include "platform/json/record.h"
#include "screens/popups/ui_popup.h"

namespace GamePlay {

// The second-chance offer of a level about to be lost. Minimal until the
// in-level popups land: it keeps the pack it is given; no template exists
// yet, so the level manager loses the level when the offer cannot open.
class UISecondChance : public UIPopup {
 public:
  JSON_FIELDS_BEGIN(UISecondChance)
  JSON_BASE(UIPopup)
  JSON_FIELDS_END

  RewardPackData packData;

  void InitData(const RewardPackData& pack) { packData = pack; }
};

}  // namespace GamePlay
