/*
 * Turns the level's order templates into the step codes of a guest's order. GenerateFoodOrder
 * picks a random template and removes it, refilling the list from the level's JSON when it has run
 * out; GenerateFoodOrderTut takes a tutorial template by index and leaves it in the list. Both
 * hand it to DrawSteps, which spends the template's counts in place while drawing.
 */
#include <numeric>

#include "foundation/json/json_utils.h"
#include "foundation/utils/log_manager.h"
#include "level/floor/game_play_config.h"
#include "level/game_play_manager.h"
#include "platform/engine/random.h"

namespace GamePlay {

namespace {

// Negative counts add nothing, so they cannot cancel positive ones and end a draw early.
int PositiveSum(const std::vector<int>& counts) {
  return std::accumulate(counts.begin(), counts.end(), 0, [](int sum, int c) { return sum + (c > 0 ? c : 0); });
}

}  // namespace

std::vector<std::string> GamePlayManager::DrawSteps(OrderTemplate& order, bool& cusJustSleep) {
  cusJustSleep = true;
  std::vector<std::string> codes;
  const GamePlayConfig* config = GamePlayConfig::Instance();
  if (!config) return codes;
  const std::vector<StepDefine>& steps = config->stepDefine;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i >= steps.size()) {
      // Level data is checked against the floor in the build; a download may still disagree.
      LogManager::LogError("GenerateFoodOrder: the template names step " + std::to_string(i) + ", the floor has " +
                           std::to_string(steps.size()));
      break;
    }
    std::vector<int>& counts = order[i];
    const StepDefine& step = steps[i];
    // A single count is a fixed step: its first code is taken whatever the count says, and neither
    // the count nor cusJustSleep changes.
    if (counts.size() == 1) {
      if (!step.subOrder.empty()) codes.push_back(step.subOrder[0]);
      continue;
    }
    // Drawing goes on until no count is positive, so counts {2, 0, 1} take three draws, the first
    // code twice and the third once, in random order.
    while (counts.size() >= 2 && PositiveSum(counts) >= 1) {
      int k = 0;
      do {
        k = engine::Random::Range(0, static_cast<int>(counts.size()));
      } while (counts[k] < 1);
      --counts[k];
      if (k < static_cast<int>(step.subOrder.size())) codes.push_back(step.subOrder[k]);
      if (step.canSleep) cusJustSleep = false;
    }
  }
  return codes;
}

std::vector<std::string> GamePlayManager::GenerateFoodOrder(bool& cusJustSleep) {
  cusJustSleep = true;
  // The refill replaces the whole level record; the running counters are kept in dataCount and do
  // not change.
  if (currentLevelData.orders.empty() && !jsonCurrentLevel.empty()) {
    if (std::optional<LevelData> fresh = JsonUtils::DeserializeObject<LevelData>(jsonCurrentLevel))
      currentLevelData = std::move(*fresh);
  }
  std::vector<OrderTemplate>& orders = currentLevelData.orders;
  if (orders.empty()) return {};
  const int index = engine::Random::Range(0, static_cast<int>(orders.size()));
  std::vector<std::string> codes = DrawSteps(orders[index], cusJustSleep);
  orders.erase(orders.begin() + index);
  return codes;
}

std::vector<std::string> GamePlayManager::GenerateFoodOrderTut(bool& cusJustSleep, int index) {
  cusJustSleep = true;
  std::vector<OrderTemplate>& tut = currentLevelData.tut_orders;
  if (index < 0 || index >= static_cast<int>(tut.size())) {
    LogManager::LogError("GenerateFoodOrderTut: no tutorial template " + std::to_string(index));
    return {};
  }
  return DrawSteps(tut[index], cusJustSleep);
}

}  // namespace GamePlay
