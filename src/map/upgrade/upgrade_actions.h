#pragma once

#include "map/upgrade/upgrade_data.h"

// The life cycle of an upgrade item, as the upgrade popup, its detail pane
// and the claim popup apply it. Each step takes the item's stored state,
// changes it in place and saves it; the screens decide what to open next
// from the outcome (the small gem shop for NeedGems, the convert popup for
// NeedCoins).
struct UpgradeOutcome {
  enum class Kind {
    Done,
    NotAllowed,  // the item is not in the state the step needs
    NeedGems,    // `gems` is what the small gem shop is asked for
    NeedCoins,   // gems would do: the convert popup asks
  };
  Kind kind = Kind::NotAllowed;
  int gems = 0;
};

namespace UpgradeActions {

// Buys the next level of an Available item with coins and gems: level + 1,
// delivery at now + its delivery time, unclaimed, no ads; the prices paid;
// UpgradeItemEvent.
UpgradeOutcome Buy(int hotelId, int itemId);
// The convert popup's confirmation, with the coins and gems held when it
// opened: all those coins and the gems for the rest (rounded up at the
// exchange rate) plus the level's gem price.
UpgradeOutcome BuyWithGems(int hotelId, int itemId, int coinsAtOpen, int gemsAtOpen);
// After a completed rewarded video on an item counting down: one ad more,
// the delivery sooner by the global table's time.
UpgradeOutcome SpeedUpByAd(int hotelId, int itemId);
// Pays the speed-up price of an item counting down: the delivery is due at once.
UpgradeOutcome SpeedUpByMoney(int hotelId, int itemId);
// Claims a due delivery: MarkClaimed, then AnnounceClaimed.
UpgradeOutcome Claim(int hotelId, int itemId);
// Saves a due delivery as claimed (no ads counted any more); announces
// nothing. NotAllowed when it is not due or already claimed.
UpgradeOutcome MarkClaimed(int hotelId, int itemId);
// Tells the game a claimed level is there: UpgradeUpdateUiEvent, then
// UpgradeItemEvent.
void AnnounceClaimed(int hotelId, const UpgradeData& row);

}  // namespace UpgradeActions
