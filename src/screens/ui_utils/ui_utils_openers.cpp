/*
 * Opens the shop, the small gem shop and the upgrade popup through PopupManager. The two shops get
 * their settings from a callback that casts the popup to its controller, whereas the upgrade popup
 * receives an argument object.
 */
#include "screens/ui_utils/ui_utils_openers.h"

#include <string>

#include "level/game_play_manager.h"
#include "map/upgrade/upgrade_args.h"
#include "map/upgrade/upgrade_manager.h"
#include "platform/core/log.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "store/shop/iap_small_controller.h"
#include "store/shop/shop_controller.h"

namespace UIUtils {

void OpenShop(std::function<void()> onHideCallBack, bool hideShowMoreBtn) {
  // A live shop instance is only initialised again with the new button setting, and PopupManager
  // is not involved.
  if (ShopController* shop = ShopController::Instance()) {
    shop->Init(hideShowMoreBtn);
    return;
  }
  PopupManager::Instance()->OpenPopup(UIConstants::UIShop, [hideShowMoreBtn](UIPopup* popup) {
    if (auto* shop = dynamic_cast<ShopController*>(popup)) shop->Init(hideShowMoreBtn);
  });
}

void OpenSmallIAP(int gemNeed) {
  PopupManager::Instance()->OpenPopup(UIConstants::UISmallIAP, [gemNeed](UIPopup* popup) {
    if (auto* shop = dynamic_cast<IAPSmallController*>(popup)) shop->Init(gemNeed);
  });
}

bool OpenUpgrade(int hotelId, std::function<void()> onHide) {
  int current = GamePlay::GamePlayManager::currentHotel.get();
  // The configuration is looked up before anything opens, because its exchange rate is read below
  // and a null one would crash there.
  std::shared_ptr<UpgradeConfig> config = UpgradeManager::GetUpgradeDatas(current);
  if (!config) {
    engine::Log::Error("OpenUpgrade : no upgrade configuration for hotel " + std::to_string(current));
    return false;
  }
  UpgradeArgs args;
  args.data = config;
  args.mapId = current;
  args.exchangeRate = config->exchangeRate;
  // A null popup means that nothing opened, which becomes false.
  return PopupManager::Instance()->OpenPopup(UIConstants::UIUpgrade, nullptr, args, nullptr, std::move(onHide)) !=
         nullptr;
}

}  // namespace UIUtils
