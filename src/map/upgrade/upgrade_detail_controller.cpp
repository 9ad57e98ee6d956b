/*
 * Draws the selected upgrade item and turns the pane's buttons into purchases, speed-ups and
 * rewarded videos. Init stores the item and its popup, picks the property rows and opens one of
 * four panes by the item's state. Clicks go through UpgradeActions, and the outcome decides what
 * follows, such as a redraw, the gem shop or the coins-for-gems popup. While a delivery is under
 * way, a one-second timer redraws the time left and at the end asks the popup to read the item's
 * state again. Callbacks that can outlive the pane hold a Ref to it and test it before use.
 */
#include "map/upgrade/upgrade_detail_controller.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "foundation/tables/current_table_global.h"
#include "foundation/utils/behaviour_extensions.h"
#include "foundation/utils/debug_utils.h"
#include "foundation/utils/game_utils_misc.h"
#include "foundation/utils/game_utils_time.h"
#include "level/game_play_manager.h"
#include "map/achievements/achievement_manager.h"
#include "map/upgrade/upgrade_actions.h"
#include "map/upgrade/upgrade_controller.h"
#include "map/upgrade/upgrade_convert_controller.h"
#include "map/upgrade/upgrade_item.h"
#include "map/upgrade/upgrade_rules.h"
#include "map/upgrade/upgrade_utils.h"
#include "platform/core/log.h"
#include "platform/engine/clock.h"
#include "platform/templates/component_registry.h"
#include "platform/ui/rect_transform.h"
#include "screens/localization/i18n_extension.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/resources/common_resources.h"
#include "screens/ui_utils/ui_utils_msg_box.h"
#include "screens/ui_utils/ui_utils_openers.h"
#include "store/ads/all_ads_manager.h"

ENGINE_REGISTER_COMPONENT(UpgradePropertyItem);
ENGINE_REGISTER_COMPONENT(UpgradeDetailController);

namespace {

const std::string kSpeedUpPlacement = "UPGRADE_SPEEDUP";

// The overloads of Show let a template leave out an object, button or label: an empty Ref is
// skipped.
void Show(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->SetActive(shown);
}

void Show(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

void Show(const engine::Ref<engine::Text>& label, bool shown) {
  if (engine::Text* t = label.get()) t->gameObject()->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
}

void SetIcon(const engine::Ref<engine::Image>& image, std::shared_ptr<const engine::Sprite> sprite) {
  engine::Image* i = image.get();
  if (!i) return;
  // A null sprite is stored as well, which removes the former picture. The tint turns white only
  // along with a real sprite, and the alpha stays as it was.
  i->sprite = std::move(sprite);
  if (i->sprite) i->color = {1, 1, 1, i->color.a};
}

// The float in its shortest decimal form ("5.25", "6").
std::string FloatText(float value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // std::to_string would turn 5.25 into "5.250000", so it serves only as the fallback.
  return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// A fill of `part` over `whole`; empty when the whole is not above 0.
float Ratio(float part, float whole) { return whole > 0 ? part / whole : 0.f; }

void SetFill(const engine::Ref<engine::Image>& bar, float amount) {
  if (engine::Image* b = bar.get()) b->set_fillAmount(amount);
}

void BindClick(const engine::Ref<engine::Button>& button, UpgradeDetailController* pane,
               void (UpgradeDetailController::*method)()) {
  if (engine::Button* b = button.get()) b->onClick.AddListener(engine::Action<>(pane, method));
}

std::shared_ptr<UpgradeModel> ModelOf(int hotelId, int id) {
  return DataManager::Get()->GetDataHotel(hotelId)->upgrade.GetModel(id);
}

}  // namespace

// Picks the properties worth a row, in a fixed order. Below the top level those are the ones that
// differ between the two rows; at the top, where nothing is left to compare, the ones above 0.
// With a food price going from 10 to 12 and a quantity staying at 2, only Food_Price is listed; at
// the top level both are.
std::vector<Upgrade_Property> GetListUpgradeProperty(const UpgradeData& current, const UpgradeData& next,
                                                     bool fullUpgrade) {
  using P = Upgrade_Property;
  std::vector<P> list;
  auto add = [&](P property, bool atTop, bool changes) {
    if (fullUpgrade ? atTop : changes) list.push_back(property);
  };
  add(P::Production_Time, current.productionTime > 0, current.productionTime != next.productionTime);
  add(P::Food_Price, current.foodPrice > 0, current.foodPrice != next.foodPrice);
  add(P::Bonus_Patience, current.bonusPatience > 0, current.bonusPatience != next.bonusPatience);
  add(P::Checkin_Cost, current.checkinPrice > 0, current.checkinPrice != next.checkinPrice);
  add(P::Checkout_Cost, current.checkoutPrice > 0, current.checkoutPrice != next.checkoutPrice);
  add(P::Quantity, current.quantity > 0, current.quantity != next.quantity);
  return list;
}

// Both bars are measured against m: with 10 in c, 12 in n and 20 in m they fill to 0.5 and 0.6.
// The texts and fills are written in every case, and isFull only decides whether the current and
// next texts or the full one can be seen.
void UpgradePropertyItem::Init(const UpgradeData& c, const UpgradeData& n, const UpgradeData& m, bool isFull) {
  // The pointer to member lets the four int properties share one way of drawing.
  auto ints = [&](int UpgradeData::*field) {
    SetText(txtCurrent, std::to_string(c.*field));
    SetText(txtNext, std::to_string(n.*field));
    SetText(txtFull, std::to_string(m.*field));
    SetFill(progressAmount, Ratio(static_cast<float>(c.*field), static_cast<float>(m.*field)));
    SetFill(nextProgressAmount, Ratio(static_cast<float>(n.*field), static_cast<float>(m.*field)));
  };
  switch (property) {
    // The ratio is turned over here: with 6 seconds now, 5 next and 3 at the top level, the bars
    // fill to 3/6 = 0.5 and 3/5 = 0.6.
    case Upgrade_Property::Production_Time:
      SetText(txtCurrent, FloatText(c.productionTime) + " sec");
      SetText(txtNext, FloatText(n.productionTime) + " sec");
      SetText(txtFull, FloatText(m.productionTime) + " sec");
      // A shorter time fills more of the bar.
      SetFill(progressAmount, Ratio(m.productionTime, c.productionTime));
      SetFill(nextProgressAmount, Ratio(m.productionTime, n.productionTime));
      break;
    case Upgrade_Property::Bonus_Patience:
      SetText(txtCurrent, FloatText(c.bonusPatience));
      SetText(txtNext, FloatText(n.bonusPatience));
      SetText(txtFull, FloatText(m.bonusPatience));
      SetFill(progressAmount, Ratio(c.bonusPatience, m.bonusPatience));
      SetFill(nextProgressAmount, Ratio(n.bonusPatience, m.bonusPatience));
      break;
    case Upgrade_Property::Food_Price:
      ints(&UpgradeData::foodPrice);
      break;
    case Upgrade_Property::Checkin_Cost:
      ints(&UpgradeData::checkinPrice);
      break;
    case Upgrade_Property::Checkout_Cost:
      ints(&UpgradeData::checkoutPrice);
      break;
    case Upgrade_Property::Quantity:
      ints(&UpgradeData::quantity);
      break;
  }
  Show(txtCurrent, !isFull);
  Show(txtNext, !isFull);
  Show(txtFull, isFull);
}

void UpgradeDetailController::Awake() {
  // The three upgrade buttons share a handler because they differ only in how the price is shown.
  // The same goes for the three speed-up buttons, and the last two both start the video.
  BindClick(btnUpgrade, this, &UpgradeDetailController::OnClickBtnUpgrade);
  BindClick(btnUpgradeBig, this, &UpgradeDetailController::OnClickBtnUpgrade);
  BindClick(btnUpgradeFree, this, &UpgradeDetailController::OnClickBtnUpgrade);
  BindClick(btnSpeedUp, this, &UpgradeDetailController::OnClickBtnSpeedUp);
  BindClick(btnSpeedUp2, this, &UpgradeDetailController::OnClickBtnSpeedUp);
  BindClick(btnSpeedUpFree, this, &UpgradeDetailController::OnClickBtnSpeedUp);
  BindClick(btnSpeedUpAds, this, &UpgradeDetailController::OnClickBtnSpeedUpAds);
  BindClick(btnGetForFree, this, &UpgradeDetailController::OnClickBtnSpeedUpAds);
}

// Without a live popup the hotel comes from GamePlayManager.
int UpgradeDetailController::HotelId() const {
  if (UpgradeController* popup = controller.get()) return popup->upgradeArgs.mapId;
  return GamePlay::GamePlayManager::currentHotel.get();
}

std::shared_ptr<const engine::Sprite> UpgradeDetailController::GemIcon() const {
  return spriteGem ? spriteGem : CommonResources::GetSpriteCommonAtlas("gem");
}

void UpgradeDetailController::Init(UpgradeItem* item, UpgradeController* parent) {
  // Item and popup are stored first because HotelId and the helpers below read them. A null item
  // clears the selection and leaves the drawing as it is; the click handlers then return without
  // acting.
  selectedItem = engine::Ref<UpgradeItem>(item);
  controller = engine::Ref<UpgradeController>(parent);
  if (!item) return;
  const int hotel = HotelId();
  const UpgradeData& cur = item->currentData;
  const UpgradeData& next = item->nextData;
  // Hotel 2 and item 15 give "2_15", so the texts are looked up as "Upgrade/upgr_2_15" and
  // "Upgrade/upgr_des_2_15".
  const std::string key = std::to_string(hotel) + "_" + std::to_string(cur.id);
  SetText(txtName, I18nExtension::GetTextI18n("Upgrade/upgr_" + key));
  SetText(txtDes, I18nExtension::GetTextI18n("Upgrade/upgr_des_" + key));

  // A next row of the same level as the current one is the sign that the item is at its top level.
  const std::vector<Upgrade_Property> shown = GetListUpgradeProperty(cur, next, cur.level == next.level);
  for (const engine::Ref<UpgradePropertyItem>& row : upgradePropertyItems) {
    UpgradePropertyItem* r = row.get();
    if (!r) continue;
    const bool on = std::find(shown.begin(), shown.end(), r->property) != shown.end();
    r->gameObject()->SetActive(on);
    if (!on) continue;
    // During a delivery the current row is already the level on its way, so the gain is shown from
    // the previous row to the current one.
    if (item->state == Upgrade_State::Count_Down)
      r->Init(item->prevData, cur, item->maxData, false);
    else
      r->Init(cur, next, item->maxData, item->state == Upgrade_State::Full);
  }

  switch (item->state) {
    case Upgrade_State::Lock:
      ShowPane(lockRoot);
      SetText(txtUnlock, "Unlock at level " + std::to_string(cur.unlockAt));
      SetPicture(cur, cur);
      break;
    case Upgrade_State::Count_Down:
      ShowPane(countDownRoot);
      OnCountDown();
      SetPicture(cur, cur);
      break;
    case Upgrade_State::Available:
      ShowPane(availableRoot);
      OnAvailable(next);
      // Previews the picture of the next level, while size and position stay those of the current
      // row.
      SetPicture(next, cur);
      break;
    default:
      ShowPane(fullRoot);
      SetPicture(cur, cur);
      break;
  }
  std::shared_ptr<const engine::Sprite> coin = CommonResources::LoadIconCoin(hotel);
  for (const engine::Ref<engine::Image>& icon : imgCoinAll) SetIcon(icon, coin);
}

// Hides the other state roots in the same pass, so no pane of an earlier item is left showing. The
// delivery part goes with the available pane alone.
void UpgradeDetailController::ShowPane(const engine::Ref<engine::Object>& pane) {
  for (const engine::Ref<engine::Object>* root : {&lockRoot, &fullRoot, &availableRoot, &countDownRoot})
    Show(*root, root->get() == pane.get());
  Show(deliveryRoot, pane.get() == availableRoot.get());
}

void UpgradeDetailController::SetPicture(const UpgradeData& imageRow, const UpgradeData& sizeRow) {
  engine::Image* picture = imgItem.get();
  if (!picture) return;
  std::shared_ptr<const engine::SpriteAtlas> atlas = controller ? controller->GetAtlas() : nullptr;
  // A missing atlas, picture name or popup clears the sprite, so the former item's picture does
  // not linger under the new name.
  picture->sprite = atlas && imageRow.img ? atlas->GetSprite(*imageRow.img) : nullptr;
  if (engine::RectTransform* rect = picture->gameObject()->rectTransform()) {
    rect->set_sizeDelta({sizeRow.iconWidth, sizeRow.iconHeight});
    rect->set_anchoredPosition({sizeRow.iconPosX, sizeRow.iconPosY});
  }
}

void UpgradeDetailController::OnAvailable(const UpgradeData& next) {
  SetText(txtDeliverTime, next.timeDelivery <= 0 ? I18nExtension::GetTextI18n("Upgrade/delivered_instantly")
                                                 : UpgradeUtils::GetDeliveryTimeFormat(next.timeDelivery));
  // Each form of price has its own button and exactly one of them is switched on: 0 coins and 0
  // gems the free one, 100 coins and 5 gems the big one, 100 coins and 0 gems the plain one.
  const bool free = next.costGem <= 0 && next.costCoin <= 0;
  const bool both = next.costGem > 0 && next.costCoin > 0;
  Show(btnUpgradeFree, free);
  Show(btnUpgradeBig, both);
  Show(btnUpgrade, !free && !both);
  if (both) {
    SetText(txtCoinBig, std::to_string(next.costCoin));
    SetText(txtGemBig, std::to_string(next.costGem));
  } else if (!free) {
    // Just one of the two costs is above 0 here, so testing the gems is enough to choose both icon
    // and amount.
    const bool gems = next.costGem > 0;
    SetIcon(imgCostIcon, gems ? GemIcon() : CommonResources::LoadIconCoin(HotelId()));
    SetText(txtCost, std::to_string(gems ? next.costGem : next.costCoin));
  }
}

void UpgradeDetailController::OnClickBtnUpgrade() {
  DebugUtils::LogError("OnClickBtnUpgrade");
  UpgradeItem* item = selectedItem.get();
  if (!item) return;
  const int hotel = HotelId();
  // The row and both balances are taken before Buy, so that a conversion offered afterwards works
  // with the amounts the click was made on.
  const UpgradeData next = item->nextData;
  const int coins = CurrencyManager::GetCoin(hotel);
  const int gems = CurrencyManager::GetGem();
  const UpgradeOutcome outcome = UpgradeActions::Buy(hotel, item->currentData.id);
  switch (outcome.kind) {
    case UpgradeOutcome::Kind::Done:
      // The popup reads the new level from the model and draws the entry again; this method
      // changes no level or balance itself.
      if (UpgradeController* popup = controller.get()) popup->OnUpgradeSuccess(item);
      break;
    case UpgradeOutcome::Kind::NeedGems:
      UIUtils::OpenSmallIAP(outcome.gems);
      break;
    case UpgradeOutcome::Kind::NeedCoins:
      OpenConvert(next, coins, gems);
      break;
    case UpgradeOutcome::Kind::NotAllowed:
      break;
  }
}

void UpgradeDetailController::OpenConvert(const UpgradeData& next, int coins, int gems) {
  UpgradeController* popup = controller.get();
  UpgradeItem* item = selectedItem.get();
  // The popup is needed here because its arguments hold the configuration with the exchange rate.
  if (!popup || !popup->upgradeArgs.data || !item) return;
  const std::optional<int> gemRound = UpgradeRules::GemsForMissingCoins(*popup->upgradeArgs.data, next, coins);
  if (!gemRound) {
    engine::Log::Warning("Upgrade: coins cannot be paid with gems, the exchange rate is " +
                         std::to_string(popup->upgradeArgs.data->exchangeRate));
    return;
  }
  const int hotel = HotelId();
  const int itemId = item->currentData.id;
  // For a cost of 500 with 320 coins held, the dialog names 180 coins missing and 320 coins to be
  // spent, beside the gem price.
  const int coinNeed = next.costCoin - coins;
  engine::Ref<UpgradeDetailController> self(this);
  engine::Ref<UpgradeItem> entry(item);
  // Runs when the player confirms, by which time the pane or the entry may be gone. The purchase
  // therefore works from ids and the balances seen when the dialog was offered, and the Refs serve
  // only the redraw.
  auto confirm = [self, entry, hotel, itemId, coins, gems] {
    const UpgradeOutcome outcome = UpgradeActions::BuyWithGems(hotel, itemId, coins, gems);
    if (outcome.kind == UpgradeOutcome::Kind::NeedGems) {
      UIUtils::OpenSmallIAP(outcome.gems);
      return;
    }
    UpgradeDetailController* pane = self.get();
    // An entry that has vanished arrives as null, which UpdateUiState accepts, and the recommended
    // badge is still renewed.
    if (outcome.kind == UpgradeOutcome::Kind::Done && pane && pane->controller)
      pane->controller->OnUpgradeSuccess(entry.get());
  };
  const int price = *gemRound;
  PopupManager::Instance()->OpenPopup(UIConstants::UIUpgradeConvert,
                                      [coinNeed, price, coins, confirm, hotel](UIPopup* opened) {
                                        if (auto* convert = dynamic_cast<UpgradeConvertController*>(opened))
                                          convert->Init(coinNeed, price, coins, confirm, hotel);
                                      });
}

void UpgradeDetailController::OnCountDown() {
  // Comes first so that the price is drawn even when no delivery time is found or the arrival has
  // passed.
  UpdateSpeedUpCost();
  UpgradeItem* item = selectedItem.get();
  if (!item) return;
  std::optional<engine::DateTime> when = UpgradeRules::DeliveryTime(*ModelOf(HotelId(), item->currentData.id));
  if (!when) return;
  currentDeliveryTime = *when;
  // A passed arrival would end on its first tick and ask the popup for another redraw at once, so
  // no timer is started for it.
  if (*when > UpgradeController::DateTimeNow()) CheckCountDown();
}

void UpgradeDetailController::CheckCountDown() {
  if (countDownTimer) StopCoroutine(countDownTimer);
  // Each run gets its own number and a tick acts only while that number is current: once run 4 has
  // begun, a late tick of run 3 does nothing.
  const int generation = ++countDownGeneration;
  UpgradeItem* item = selectedItem.get();
  // The full length of the delivery, by which the progress fill is divided.
  countDownSeconds = item ? item->currentData.timeDelivery : 0;
  engine::Ref<UpgradeDetailController> self(this);
  countDownTimer = BehaviourExtensions::InvokeRepeatingSafe(
      this,
      [self, generation] {
        UpgradeDetailController* pane = self.get();
        if (pane && pane->countDownGeneration == generation) pane->TickCountDown();
      },
      0, 1);
  // The first tick runs at once and may already have ended the countdown.
  if (countDownGeneration != generation) StopCoroutine(countDownTimer);
}

void UpgradeDetailController::TickCountDown() {
  // Worked out from the clock on every tick and not counted down, so a late tick causes no drift
  // and a changed currentDeliveryTime takes effect on the next one.
  const double remaining = (currentDeliveryTime - UpgradeController::DateTimeNow()).TotalSeconds();
  // A delivery time of 0 (or an arrival already passed) is delivered: no fill to divide.
  if (remaining <= 0 || countDownSeconds <= 0) {
    // In the first tick countDownTimer does not hold this run's handle yet, so the stop below
    // cannot reach it. The raised number tells CheckCountDown to stop the run once it has the
    // handle.
    ++countDownGeneration;
    StopCoroutine(countDownTimer);
    // Follows the stop, because the redraw may set up a new countdown that must not be ended with
    // the old one.
    if (UpgradeController* popup = controller.get()) popup->UpdateUiState(selectedItem.get());
    return;
  }
  const auto whole = static_cast<int64_t>(remaining);
  SetText(txtTimer, GameUtils::GetTimeString("%hh:%mm:%ss", whole));
  // The bar fills as time passes: with 120 seconds in all and 90 left it stands at 30/120 = 0.25.
  SetFill(imgTimerProgress, static_cast<float>(countDownSeconds - whole) / static_cast<float>(countDownSeconds));
  // With upgradeTimeDecrease at 600, 500 seconds left show btnGetForFree and 601 show
  // btnSpeedUpAds. Both run the same video handler, so only the look of the offer changes.
  const bool nearlyThere = remaining <= CurrentTableGlobal().upgradeTimeDecrease;
  Show(btnGetForFree, nearlyThere);
  Show(btnSpeedUpAds, !nearlyThere);
}

void UpgradeDetailController::UpdateSpeedUpCost() {
  UpgradeItem* item = selectedItem.get();
  if (!item) return;
  // Asked anew on each call, because the answer depends on the item's model, which a watched video
  // can change.
  const UpgradeRules::SpeedUpPrice price =
      UpgradeRules::GetSpeedUpPrice(item->currentData, *ModelOf(HotelId(), item->currentData.id));
  // These amounts feed the labels below. The click handler passes on only hotel and item, so the
  // charge does not come from what is displayed.
  gemDelivery = price.gems;
  coinDelivery = price.coins;
  const bool free = gemDelivery <= 0 && coinDelivery <= 0;
  const bool both = gemDelivery > 0 && coinDelivery > 0;
  Show(btnSpeedUpFree, free);
  Show(btnSpeedUp2, both);
  // The same three forms of price as in OnAvailable, with one button shown at a time.
  Show(btnSpeedUp, !free && !both);
  if (both) {
    SetText(txtSpeedUpCoin2, std::to_string(coinDelivery));
    SetText(txtSpeedUpGem2, std::to_string(gemDelivery));
  } else if (!free) {
    const bool gems = gemDelivery > 0;
    SetIcon(imgSpeedUp, gems ? GemIcon() : CommonResources::LoadIconCoin(HotelId()));
    SetText(txtSpeedUp, std::to_string(gems ? gemDelivery : coinDelivery));
  }
}

void UpgradeDetailController::OnClickBtnSpeedUp() {
  UpgradeItem* item = selectedItem.get();
  if (!item) return;
  // Acts only while the item counts down: a second tap before the redraw charges nothing.
  const UpgradeOutcome outcome = UpgradeActions::SpeedUpByMoney(HotelId(), item->currentData.id);
  // A lack of gems is the one outcome answered here. The popup draws an item again when an
  // UpgradeUpdateUiEvent names it.
  if (outcome.kind == UpgradeOutcome::Kind::NeedGems) UIUtils::OpenSmallIAP(outcome.gems);
}

void UpgradeDetailController::OnClickBtnSpeedUpAds() {
  UpgradeItem* item = selectedItem.get();
  if (!item) return;
  // Asked before the video is requested, so the player gets a message instead of an ad that cannot
  // load.
  if (!GameUtils::HasInternet()) {
    UIUtils::NoInternetConnection();
    return;
  }
  // The video speeds up the item it was asked for, whatever is selected when it ends.
  const int hotel = HotelId();
  const int itemId = item->currentData.id;
  engine::Ref<UpgradeDetailController> self(this);
  ExternalModules::AllAdsManager::Instance()->ShowRewardedVideo(
      [self, hotel, itemId](bool rewarded) {
        // A video that earned no reward leaves delivery and pane untouched.
        if (!rewarded) return;
        // Static and given only ids, so the reward is applied even if the pane has closed during
        // the video. The redraw after it needs a live pane.
        UpgradeDetailController::ApplyWatchedAd(hotel, itemId);
        if (UpgradeDetailController* pane = self.get()) pane->AfterWatchedAd(itemId);
      },
      kSpeedUpPlacement, [](bool) {});
}

void UpgradeDetailController::ApplyWatchedAd(int hotelId, int itemId) {
  // Every completed video counts, also one whose delivery arrived meanwhile.
  if (UpgradeActions::SpeedUpByAd(hotelId, itemId).kind != UpgradeOutcome::Kind::Done)
    AchievementManager::CountWatchAds();
}

// Takes the same two steps as the video callback, for the item selected now and without showing a
// video.
void UpgradeDetailController::WatchAdSuccess() {
  UpgradeItem* item = selectedItem.get();
  if (!item) return;
  ApplyWatchedAd(HotelId(), item->currentData.id);
  AfterWatchedAd(item->currentData.id);
}

void UpgradeDetailController::AfterWatchedAd(int itemId) {
  UpgradeItem* item = selectedItem.get();
  // Another item may have been selected during the video, and the pane must not take over the
  // delivery time of the one that was sped up.
  if (!item || item->currentData.id != itemId) return;
  // A running timer reads currentDeliveryTime on each tick, so the new arrival shows without a
  // restart. With no delivery time the old value stays.
  if (std::optional<engine::DateTime> when = UpgradeRules::DeliveryTime(*ModelOf(HotelId(), itemId)))
    currentDeliveryTime = *when;
  UpdateSpeedUpCost();
}
