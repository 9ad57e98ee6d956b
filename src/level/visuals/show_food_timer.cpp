/*
 * Works out how long an item's work takes and runs its timer display. The two are separate steps:
 * Play uses the seconds it is given and does not call GetTimePlay itself.
 */
#include "level/visuals/show_food_timer.h"

#include "foundation/utils/log_manager.h"
#include "level/game_play_manager.h"
#include "map/upgrade/upgrade_manager.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("ShowFoodTimer", GamePlay::ShowFoodTimer);

namespace GamePlay {

float ShowFoodTimer::GetTimePlay() const {
  if (!data) return 0;
  float time = data->timeDefault;
  const std::string config = data->timeConfigItem.value_or("");
  if (!config.empty()) {
    if (std::optional<UpgradeData> row = UpgradeManager::GetUpgradeData(config, -1))
      time = row->productionTime;
    else
      LogManager::LogError("get timer null at " + config);
  }
  // Halving comes last, so it covers the default time too: 6 seconds become 3.
  if (GamePlayManager::boostData->superMachines) time *= 0.5f;
  return time;
}

void ShowFoodTimer::Play(float seconds, std::function<void()> onComplete) {
  // Without data or a timer nothing starts, and onComplete is not called.
  if (TimerItem* timer = data ? data->timer.get() : nullptr) timer->Doing(seconds, std::move(onComplete));
}

void ShowFoodTimer::ForceKill() {
  if (TimerItem* timer = data ? data->timer.get() : nullptr) timer->OnResetLevel();
}

}  // namespace GamePlay
