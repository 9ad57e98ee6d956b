#include "screens/rating/ui_support.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "foundation/data/data_manager.h"
#include "foundation/tables/table_manager.h"
#include "foundation/utils/game_utils_hotels.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"

namespace {

DataCommon& Common() { return DataManager::Get()->common; }

const TableGlobal* Global() { return TableManager::Instance()->tableGlobal.get(); }

bool RatingUnlocked() {
  const TableGlobal* global = Global();
  return global && GameUtils::IsFeatureUnlocked(global->unlockRate);
}

// Opens `popup` with `then` as its hide callback; runs `then` at once when it cannot open.
void OpenThen(const std::string& popup, std::function<void()> then) {
  auto shared = std::make_shared<std::function<void()>>(std::move(then));
  auto run = [shared] {
    if (*shared) std::exchange(*shared, nullptr)();
  };
  if (!PopupManager::Instance()->OpenPopup(popup, nullptr, {}, nullptr, run)) run();
}

}  // namespace

bool UISupport::CanAutoShowRateReward() { return Common().GetInt(KeyClaimRate) != 1 && RatingUnlocked(); }

bool UISupport::CanShowRate() {
  if (Common().GetInt(KeyRate) == 1) return false;
  const TableGlobal* global = Global();
  if (!global || global->countShowRate.empty()) return false;
  const int shown = Common().GetInt(KeyShowRate);
  if (shown < 0) return false;
  const auto& thresholds = global->countShowRate;
  const size_t i = std::min(static_cast<size_t>(shown), thresholds.size() - 1);
  return Common().GetInt(KeyCountPlayRate) >= thresholds[i];
}

void UISupport::CountShowRate() { Common().SetInt(KeyShowRate, Common().GetInt(KeyShowRate) + 1); }

void UISupport::CountPlayRate() {
  if (!RatingUnlocked() || Common().GetInt(KeyRate) == 1) return;
  Common().SetInt(KeyCountPlayRate, Common().GetInt(KeyCountPlayRate) + 1);
}

void UISupport::ResetCountPlayRate() { Common().SetInt(KeyCountPlayRate, 0); }
void UISupport::SetKeyRate() { Common().SetInt(KeyRate, 1); }
void UISupport::SetKeyClaimRate() { Common().SetInt(KeyClaimRate, 1); }

void UISupport::ShowRateStep(std::function<void()> next) {
  if (!next) next = [] {};
  if (CanAutoShowRateReward()) {
    OpenThen(UIConstants::UIRewardRate,
             [next = std::move(next)]() mutable { OpenThen(UIConstants::UIRate, std::move(next)); });
    return;
  }
  if (CanShowRate()) {
    CountShowRate();
    OpenThen(UIConstants::UIRate, std::move(next));
    ResetCountPlayRate();
    return;
  }
  next();
}
