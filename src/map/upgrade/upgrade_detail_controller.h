#pragma once

#include <memory>
#include <vector>

#include "map/upgrade/upgrade_data.h"
#include "platform/core/date_time.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/graphics/sprite.h"
#include "platform/json/enum_names.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class UpgradeController;
class UpgradeItem;

// What one property row of the detail pane compares.
enum class Upgrade_Property { Production_Time = 0, Food_Price, Bonus_Patience, Checkin_Cost, Checkout_Cost, Quantity };
JSON_ENUM_NAMES(Upgrade_Property, "Production_Time", "Food_Price", "Bonus_Patience", "Checkin_Cost", "Checkout_Cost",
                "Quantity")

// One property row: the value now, at the next level and at the top, with
// two bars.
class UpgradePropertyItem : public engine::Component {
 public:
  Upgrade_Property property = Upgrade_Property::Production_Time;
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Text> txtCurrent;
  engine::Ref<engine::Text> txtNext;
  engine::Ref<engine::Text> txtFull;
  engine::Ref<engine::Image> progressAmount;
  engine::Ref<engine::Image> nextProgressAmount;

  JSON_FIELDS_BEGIN(UpgradePropertyItem)
  JSON_FIELD(property)
  JSON_FIELD(txtTitle)
  JSON_FIELD(txtCurrent)
  JSON_FIELD(txtNext)
  JSON_FIELD(txtFull)
  JSON_FIELD(progressAmount)
  JSON_FIELD(nextProgressAmount)
  JSON_FIELDS_END

  // A bar whose top value is 0 stays empty.
  void Init(const UpgradeData& currentData, const UpgradeData& nextData, const UpgradeData& maxData, bool isFull);
};

// The properties the next level changes, or at the top those above 0.
std::vector<Upgrade_Property> GetListUpgradeProperty(const UpgradeData& current, const UpgradeData& next,
                                                     bool fullUpgrade);

// The selected item of the upgrade popup: name, description, picture, the
// properties, and the pane of its state. Buys the next level (missing coins
// paid with gems through the convert popup) and speeds a delivery up with
// money or a rewarded video; the countdown runs on the wall clock.
class UpgradeDetailController : public engine::Component {
 public:
  engine::Ref<engine::Object> lockRoot, fullRoot, availableRoot, countDownRoot;
  engine::Ref<engine::Object> deliveryRoot;
  std::shared_ptr<const engine::Sprite> spriteCoin, spriteGem;  // the gem icon: the common "gem" when unset
  engine::Ref<engine::Object> costCoin, costGem;
  engine::Ref<engine::Text> txtName, txtDes, txtUnlock;
  engine::Ref<engine::Text> txtCoinBig, txtGemBig;
  engine::Ref<engine::Text> txtCost;
  engine::Ref<engine::Image> imgCostIcon;
  engine::Ref<engine::Image> imgItem;
  engine::Ref<engine::Button> btnUpgradeBig, btnUpgrade, btnUpgradeFree;
  engine::Ref<engine::Text> txtSpeedUp;
  engine::Ref<engine::Image> imgSpeedUp;
  engine::Ref<engine::Button> btnSpeedUp;
  engine::Ref<engine::Text> txtSpeedUpCoin2, txtSpeedUpGem2;
  engine::Ref<engine::Button> btnSpeedUp2, btnSpeedUpFree, btnSpeedUpAds, btnGetForFree;
  engine::Ref<engine::Text> txtDeliverTime, txtTimer;
  engine::Ref<engine::Image> imgTimerProgress;
  std::vector<engine::Ref<UpgradePropertyItem>> upgradePropertyItems;
  std::vector<engine::Ref<engine::Image>> imgCoinAll;

  JSON_FIELDS_BEGIN(UpgradeDetailController)
  JSON_FIELD(lockRoot)
  JSON_FIELD(fullRoot)
  JSON_FIELD(availableRoot)
  JSON_FIELD(countDownRoot)
  JSON_FIELD(deliveryRoot)
  JSON_FIELD(spriteCoin)
  JSON_FIELD(spriteGem)
  JSON_FIELD(costCoin)
  JSON_FIELD(costGem)
  JSON_FIELD(txtName)
  JSON_FIELD(txtDes)
  JSON_FIELD(txtUnlock)
  JSON_FIELD(txtCoinBig)
  JSON_FIELD(txtGemBig)
  JSON_FIELD(txtCost)
  JSON_FIELD(imgCostIcon)
  JSON_FIELD(imgItem)
  JSON_FIELD(btnUpgradeBig)
  JSON_FIELD(btnUpgrade)
  JSON_FIELD(btnUpgradeFree)
  JSON_FIELD(txtSpeedUp)
  JSON_FIELD(imgSpeedUp)
  JSON_FIELD(btnSpeedUp)
  JSON_FIELD(txtSpeedUpCoin2)
  JSON_FIELD(txtSpeedUpGem2)
  JSON_FIELD(btnSpeedUp2)
  JSON_FIELD(btnSpeedUpFree)
  JSON_FIELD(btnSpeedUpAds)
  JSON_FIELD(btnGetForFree)
  JSON_FIELD(txtDeliverTime)
  JSON_FIELD(txtTimer)
  JSON_FIELD(imgTimerProgress)
  JSON_FIELD(upgradePropertyItems)
  JSON_FIELD(imgCoinAll)
  JSON_FIELDS_END

  engine::Ref<UpgradeController> controller;
  engine::Ref<UpgradeItem> selectedItem;
  engine::RoutineHandle countDownTimer;
  engine::DateTime currentDeliveryTime = engine::DateTime::MinValue();
  int countDownSeconds = 0;               // the delivery time of the level the countdown runs for
  int countDownGeneration = 0;            // ticks of an ended countdown do nothing
  int gemDelivery = 0, coinDelivery = 0;  // the speed-up prices shown

  // Shows an entry; called on every selection and refresh.
  void Init(UpgradeItem* selectedItem, UpgradeController* parent);
  void OnClickBtnUpgrade();
  void OnClickBtnSpeedUp();
  void OnClickBtnSpeedUpAds();
  void UpdateSpeedUpCost();
  void CheckCountDown();
  // A completed speed-up video for the selected item.
  void WatchAdSuccess();
  // A completed speed-up video for `itemId`: its delivery sooner (counted as
  // a watched ad either way).
  static void ApplyWatchedAd(int hotelId, int itemId);

 protected:
  void Awake() override;

 private:
  int HotelId() const;
  void ShowPane(const engine::Ref<engine::Object>& pane);
  void OnAvailable(const UpgradeData& next);
  void OnCountDown();
  void TickCountDown();
  void SetPicture(const UpgradeData& imageRow, const UpgradeData& sizeRow);
  void AfterWatchedAd(int itemId);
  std::shared_ptr<const engine::Sprite> GemIcon() const;
  void OpenConvert(const UpgradeData& next, int coins, int gems);
};
