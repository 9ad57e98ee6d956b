/*
 * Turns a reward into the count text and the icon that reward views show.
 */
#include "screens/rewards/reward_view_text.h"

#include "foundation/utils/game_utils_time.h"
#include "screens/resources/common_resources.h"
#include "screens/ui_utils/ui_utils_helpers.h"

namespace RewardViewText {

std::string CountText(const GameRewardItem& item) {
  std::string prefix = UIUtils::GetItemPrefix(static_cast<int>(item.type));
  // For this type the number is a length of time, not a count.
  if (item.type == RewardType::InfiniteLives) return prefix + GameUtils::GetTimeString(item.number);
  return prefix + std::to_string(item.number);
}

// Null when the atlas or the name is missing, so callers have to accept that.
std::shared_ptr<const engine::Sprite> Icon(const GameRewardItem& item) {
  return CommonResources::GetSpriteCommonAtlas(item.GetIconName());
}

}  // namespace RewardViewText
