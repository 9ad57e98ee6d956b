#pragma once

// The rating prompt's counters, in the player's common data item (they
// travel with the cloud copy). The map's chain of automatic popups asks
// them whether to open the rating reward or the rate popup.
class UISupport {
 public:
  static constexpr const char* KeyRate = "rate";                // 1 once the rate button was pressed
  static constexpr const char* KeyShowRate = "show_rate";       // showings by the count rule
  static constexpr const char* KeyCountPlayRate = "play_rate";  // wins since the last such showing
  static constexpr const char* KeyClaimRate = "claim_rate";     // 1 once the rating reward was claimed

  // The rating reward is unclaimed and the rating feature unlocked.
  static bool CanAutoShowRateReward();
  // Not rated, and the wins reach the threshold of this showing (the
  // global table's list, whose last number repeats). False for an empty
  // list or a damaged show count.
  static bool CanShowRate();
  static void CountShowRate();
  // After a won level: one more win while the feature is unlocked and the
  // player has not rated.
  static void CountPlayRate();
  static void ResetCountPlayRate();
  static void SetKeyRate();
  static void SetKeyClaimRate();
};
