/*
 * Turns the won level's counters into coins, shows them and pays them out. InitUI runs on every
 * enabling and redraws the popup, but credited_ lets the payment, the achievement and the result
 * event through only once. A rewarded video starts AddCoinAds, which pays coinTotal a second time,
 * guarded by doubled_. The continue button resets the level, hides the popup and loads the map,
 * and leaving_ stops further taps.
 */
#include "level/ui/ui_game_win.h"

#include <string>

#include "foundation/currency/currency_manager.h"
#include "foundation/utils/game_utils_hotels.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "level/rules/api_manager_goal.h"
#include "level/ui/leave_level.h"
#include "level/ui/level_result_tracking.h"
#include "map/achievements/achievement_manager.h"
#include "online/analytics/firebase_controller.h"
#include "online/analytics/game_analytics.h"
#include "online/analytics/tracking_location.h"
#include "platform/templates/component_registry.h"
#include "screens/localization/i18n_extension.h"
#include "screens/localization/i18n_manager.h"
#include "screens/resources/common_resources.h"
#include "screens/tips/tip_text.h"
#include "screens/ui_utils/ui_utils_helpers.h"
#include "store/ads/all_ads_manager.h"

ENGINE_REGISTER_COMPONENT_AS("UIGameWin", GamePlay::UIGameWin);

namespace GamePlay {

namespace {

void SetLabel(const engine::Ref<engine::Text>& label, int value) {
  if (engine::Text* t = label.get()) t->text = std::to_string(value);
}

void Show(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->SetActive(shown);
}

// A counter's bonus when its feature is unlocked; a locked one hides its row.
int CounterBonus(const engine::Ref<engine::Text>& count, int earned, int coinEach, const UnlockData& unlock) {
  // Seven earned at 3 coins each give 21 when the feature is unlocked and 0 when it is locked, so
  // a hidden row never adds coins to the total.
  const bool unlocked = GameUtils::IsFeatureUnlocked(unlock);
  if (engine::Text* t = count.get()) {
    t->text = std::to_string(earned);
    // The row is the label's parent, so hiding it takes the icon and the other contents of the row
    // along with the number.
    if (engine::Object* row = t->gameObject()->parent()) row->SetActive(unlocked);
  }
  return unlocked ? earned * coinEach : 0;
}

AnalyticsParams CoinAnalytics(const char* changeType) {
  return {{GameAnalytics::track_location, TrackingLocation::GamePlay}, {GameAnalytics::track_change_type, changeType}};
}

}  // namespace

void UIGameWin::InitEvents() {
  if (engine::Button* b = btnGreat.get()) b->onClick.AddListener(engine::Action<>(this, &UIGameWin::OnClickBtnGreat));
  if (engine::Button* b = btnWatchAd.get())
    b->onClick.AddListener(engine::Action<>(this, &UIGameWin::OnClickBtnWatchAd));
}

void UIGameWin::InitUI() {
  const int hotel = GamePlayManager::currentHotel.get();
  for (const engine::Ref<engine::Image>* icon : {&imgCoin, &iconDoubleCoin})
    if (engine::Image* i = icon->get()) i->sprite = CommonResources::LoadIconCoin(hotel);
  // Copied only until the coins are paid. A later enabling keeps the first copy, so the popup does
  // not follow counters that were reset or changed since.
  if (!credited_) dataCount = GamePlayManager::dataCount.get();
  static const LevelData none;
  const GamePlayManager* level = GamePlayManager::Instance();
  const LevelData& record = level ? level->currentLevelData : none;
  const GeneralData& tuning = GamePlayDataManager::generalData.get();

  const int likeBonus = CounterBonus(txtNumLike, dataCount.likes, tuning.coinLike, tuning.unlockLike);
  const int matchKeyBonus =
      CounterBonus(txtNumMatchKey, dataCount.match_keys, tuning.coinMatchKey, tuning.unlockMatchKey);
  const int smileBonus = CounterBonus(txtNumSmile, dataCount.smiles, tuning.coinSmile, tuning.unlockSmile);
  const bool noTrash = APIManager::IsLevelTrash(record);
  const bool noMissKey = APIManager::IsLevelMissKey(record);
  const bool noMissOrder = APIManager::IsLevelMissOrder(record);
  // These bonuses are flat: the level's record having the condition is enough, and no count is
  // multiplied.
  const int trashBonus = noTrash ? tuning.coinLvTrash : 0;
  const int missKeyBonus = noMissKey ? tuning.coinLvMissKey : 0;
  const int missOrderBonus = noMissOrder ? tuning.coinLvMissOrder : 0;
  // For example, 100 gold, 5 likes at 2 coins and a trash bonus of 20, with nothing else, make 100
  // + 10 + 20 = 130. The field is kept because TrackEvent and AddCoinAds use the same sum later.
  coinTotal = dataCount.gold + likeBonus + smileBonus + matchKeyBonus + trashBonus + missKeyBonus + missOrderBonus;

  SetLabel(txtCoinLike, likeBonus);
  SetLabel(txtCoinSmile, smileBonus);
  SetLabel(txtCoinMatchKey, matchKeyBonus);
  SetLabel(txtCoinTrash, trashBonus);
  SetLabel(txtCoinMissKey, missKeyBonus);
  SetLabel(txtCoinMissOrder, missOrderBonus);
  // Each condition has two looks, and exactly one of the pair is shown.
  Show(missKey, noMissKey);
  Show(missKeyDis, !noMissKey);
  Show(trash, noTrash);
  Show(trashDis, !noTrash);
  Show(missOrder, noMissOrder);
  Show(missOrderDis, !noMissOrder);
  if (engine::Text* total = txtTotalCoin.get())
    UIUtils::OnPlayCountAnimation(0, coinTotal, kCount, total, "+", nullptr);
  if (engine::Text* title = txtTitle.get())
    I18nExtension::SetTextI18n(title, "title_gamewin",
                               I18nParams{{"LEVEL", std::to_string(GamePlayManager::currentLevel.get())}});

  // Shown again, the popup must not pay again.
  if (credited_) return;
  credited_ = true;
  AnalyticsParams data = CoinAnalytics("GameWin");
  // Pays the full total at once; the count animation above is display only and the payment does
  // not wait for it.
  CurrencyManager::AddCoin(hotel, coinTotal, true, &data);
  AchievementManager::GameWinEvent(coinTotal, dataCount.smiles);
  // Must come after the total and the counters are set, because the event reports both.
  TrackEvent();
}

void UIGameWin::TrackEvent() {
  SendLevelResult(GameAnalytics::LevelCodes::Win, GameAnalytics::Events::GameWin,
                  LevelResultParams(GameAnalytics::LevelEnd::Win, coinTotal, dataCount));
  FirebaseController::Instance()->SetUserProperty(GameAnalytics::UserProperties::LAST_LEVEL_WIN,
                                                  GameAnalytics::GetLevelFormat());
  GameAnalytics::SetLastLevelWin();
  GameAnalytics::SetTotalStar();
}

void UIGameWin::OnClickBtnGreat() {
  if (leaving_) return;
  // Set before the reset so a second tap cannot reset the level or load the map again.
  leaving_ = true;
  ResetLevelInPlay();
  OnHideAnimation();
  LoadMap();
}

void UIGameWin::OnClickBtnWatchAd() {
  // Neither a popup already doubled nor one on its way out may ask for a video.
  if (doubled_ || leaving_) return;
  // The video can outlast the popup, so the callbacks hold a Ref and check it instead of capturing
  // this.
  engine::Ref<UIGameWin> self(this);
  ExternalModules::AllAdsManager::Instance()->ShowRewardedVideo(
      [self](bool rewarded) {
        UIGameWin* popup = self.get();
        // One double per popup, however many completions come.
        if (!rewarded || !popup || popup->doubled_ || popup->isClosed()) return;
        // Set before the coroutine starts, so a second completion arriving before the coins are
        // added is already turned away.
        popup->doubled_ = true;
        popup->StartCoroutine(popup->AddCoinAds());
      },
      "GameWinX2",
      [self](bool canShow) {
        UIGameWin* popup = self.get();
        // Only a video that cannot be shown gets the tip, and only while the button it points from
        // still exists.
        if (canShow || !popup || !popup->btnWatchAd) return;
        TipText::Create(popup->btnWatchAd->transform(), TipDirection::Up, "no_video_available");
      });
}

engine::Routine UIGameWin::AddCoinAds() {
  // Waits for the end of the frame in which the reward arrived before touching the label and the
  // coins.
  co_await engine::EndOfFrame{};
  // The label counts from the total to its double, say 130 to 260, while the payment below adds
  // just the second 130.
  if (engine::Text* total = txtTotalCoin.get())
    UIUtils::OnPlayCountAnimation(coinTotal, coinTotal * 2, kCount, total, "+", nullptr);
  AnalyticsParams data = CoinAnalytics("GameWinAds");
  CurrencyManager::AddCoin(GamePlayManager::currentHotel.get(), coinTotal, true, &data);
  // The offer is used up, so its button goes away; doubled_ already blocks it before this point.
  if (engine::Button* b = btnWatchAd.get()) b->gameObject()->SetActive(false);
  AchievementManager::CountWatchAds();
}

}  // namespace GamePlay
