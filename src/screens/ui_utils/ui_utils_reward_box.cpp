/*
 * Builds the reward box from its template directly on the popup canvas, fills it with data and
 * shows it.
 */
#include "screens/ui_utils/ui_utils_reward_box.h"

#include <string>

#include "platform/core/log.h"
#include "platform/templates/templates.h"
#include "screens/popups/popup_manager.h"
#include "screens/rewards/ui_game_reward.h"

namespace UIUtils {

bool CreatRewardBox(const UIRewardBoxData& boxData, const AnalyticsParams& analytic) {
  auto asset = engine::Templates::Load(kRewardBoxPath);
  // A template that fails to load and one that fails to instantiate both end as a null box, so one
  // check covers them.
  engine::Object* box = asset ? engine::Templates::Instantiate(*asset, PopupManager::Instance()->UiCanvas()) : nullptr;
  if (!box) {
    engine::Log::Error(std::string("rewardbox is null at path ") + kRewardBoxPath);
    return false;
  }
  box->transform()->set_localScale({1, 1, 1});
  box->transform()->set_localPosition({0, 0, 0});
  if (auto* reward = box->GetComponent<UIGameReward>()) reward->SetUIData(boxData, analytic);
  // Activated last, after the transform and reward data have been set.
  box->SetActive(true);
  return true;
}

}  // namespace UIUtils
