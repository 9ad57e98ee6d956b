/*
 * Picks a reward pack by scanning the configured packs in order for the loss reason's number.
 */
#include "level/flow/second_chance_pack.h"

#include <algorithm>

namespace GamePlay {

std::optional<RewardPackData> ChooseSecondChancePack(const SecondChanceConfig& config, GamePreviousState reason,
                                                     int offersBefore) {
  const int code = static_cast<int>(reason);
  for (const ModelSecondChancePack& pack : config.dataPacks) {
    if (std::find(pack.reasonLoses.begin(), pack.reasonLoses.end(), code) == pack.reasonLoses.end()) continue;
    // The first match decides even when empty; later packs listing the reason are not tried.
    if (pack.rewardDatas.empty()) return std::nullopt;
    const int last = static_cast<int>(pack.rewardDatas.size()) - 1;
    // With three rewards, offersBefore 0, 1, 2 and 5 give entries 0, 1, 2 and 2.
    return pack.rewardDatas[std::clamp(offersBefore, 0, last)];
  }
  return std::nullopt;
}

}  // namespace GamePlay
