/*
 * Picks a reward's sprite name from its kind; only coins also depend on the hotel number.
 */
#include "foundation/rewards/game_reward_item.h"

#include <string>

#include "foundation/utils/game_utils_hotels.h"
#include "foundation/utils/log_manager.h"

std::string GameRewardItem::GetIconName() const {
  switch (type) {
    case RewardType::Coin: {
      // The -1 is resolved at each call and not stored, so the same item can give another name
      // once the newest hotel changes. Hotel 3 gives "coin3".
      const std::string name = "coin" + std::to_string(hotel_id == -1 ? GameUtils::GetNewestHotelId() : hotel_id);
      LogManager::LogError("iconName " + name);
      return name;
    }
    case RewardType::Gem:
      return "gem";
    case RewardType::SuperStaff:
      return "boost_superstaff";
    case RewardType::Rocket:
      return "icon_small_rocket";
    case RewardType::Genie:
      return "boost_gin";
    case RewardType::SuperMachines:
      return "boost_machine";
    case RewardType::DoubleIncome:
      return "boost_doubleprofit";
    case RewardType::InfiniteLives:
      return "ininity-heart";
    case RewardType::NMC:
      return "iconCus";
    case RewardType::NMT:
      return "iconTime";
    case RewardType::NSC:
      return "boost_second_chance";
  }
  // Reached for a number that no case names. Without a default case, compiler warnings can point
  // out a kind added without a sprite.
  return "";
}
