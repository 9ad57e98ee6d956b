#pragma once

#include <string>
#include <vector>

#include "foundation/analytics/analytics_value.h"
#include "foundation/rewards/game_reward_item.h"
#include "platform/engine/entity.h"
#include "platform/engine/run_static.h"
#include "screens/popups/ui_popup.h"

class BundleController;

// The shop popup ("Prefabs/UI/Map/UIShop"): one row of bundle and gem-pack
// cards over the whole screen, the top bar with coins and gems above it.
// There is one shop at a time; a second copy removes itself at once.
// Closing plays the cards' hide animations, then an interstitial may follow.
class ShopController : public UIPopup {
 public:
  engine::Ref<BundleController> bundleController;

  JSON_FIELDS_BEGIN(ShopController)
  JSON_BASE(UIPopup)
  JSON_FIELD(bundleController)
  JSON_FIELDS_END

  // The shop popup while it exists, else nothing.
  static ShopController* Instance();

  using UIPopup::Init;
  // Fills the cards (only the first call does); the flag goes to the card list.
  void Init(bool hideShowMoreBtn);
  // Sells one card's pack; once paid, the reward box credits `rewards` with
  // `analytic` and the purchase counts for the achievements.
  void BuyProduct(const std::string& productId, const std::vector<GameRewardItem>& rewards, float price,
                  const AnalyticsParams& analytic, const std::string& productCode);

  void OnShow() override;
  void OnShowAnimation() override;
  void OnHideAnimation() override;
  void OnClickBtnClose() override;
  void OnClickBtnOutSide() override;
  void SetHideCallBack() override;

 protected:
  void Awake() override;

 private:
  static inline engine::RunStatic<engine::Ref<ShopController>> instance;
  bool closing_ = false;
};
