/*
 * Wires the map screen's buttons to popups, and keeps its level number, dots and offer timers up
 * to date. Start decides which buttons show, adds the listeners and subscribes to two events. From
 * then on, taps open popups through PopupManager, while events and two repeating tickers refresh
 * what is displayed. The level shown and the level Play opens are both nextLevelId, which UpdateUi
 * recomputes from the current hotel. Work that finishes later (ads, tickers) holds a Ref and looks
 * the map up again before touching it.
 */
#include "map/ui_map.h"

#include <charconv>

#include "foundation/currency/currency_manager.h"
#include "foundation/events/event_manager.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "foundation/lives/heart_manager.h"
#include "foundation/tables/current_table_global.h"
#include "foundation/utils/behaviour_extensions.h"
#include "foundation/utils/game_utils_hotels.h"
#include "foundation/utils/game_utils_misc.h"
#include "foundation/utils/game_utils_time.h"
#include "level/flow/level_manager.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "map/achievements/achievement_manager.h"
#include "map/level_goal/level_goal_controller.h"
#include "online/email/email_manager.h"
#include "platform/core/log.h"
#include "platform/templates/component_registry.h"
#include "screens/audio/audio_constant.h"
#include "screens/audio/audio_manager.h"
#include "screens/cheat/cheat_manager.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/tips/tip_text.h"
#include "screens/ui_utils/ui_utils_msg_box.h"
#include "screens/ui_utils/ui_utils_openers.h"
#include "store/ads/all_ads_manager.h"
#include "store/iap/iap_manager.h"
#include "store/seasonal_offer/easter_day_manager.h"
#include "store/starter_pack/starter_pack_manager.h"

ENGINE_REGISTER_COMPONENT(UIMap);

namespace {

// Calling an empty std::function throws, and the Click wrappers pass nullptr here, so the test is
// needed.
void Run(const UIMap::Action& action) {
  if (action) action();
}

// A reference left unset in the prefab is skipped, so callers need no null check of their own.
template <class T>
void ShowObjectOf(const engine::Ref<T>& c, bool on) {
  if (T* comp = c.get()) comp->gameObject()->SetActive(on);
}

// Accepts only methods without parameters, which is why Play and Upgrade are bound through
// ClickPlay and ClickUpgrade instead of the methods that take an Action.
void Listen(const engine::Ref<engine::Button>& button, UIMap* map, void (UIMap::*method)()) {
  if (engine::Button* b = button.get()) b->onClick.AddListener(engine::Action<>(map, method));
}

// Opens a level-goal popup for `level` of the current hotel; nothing when
// the level has no record.
UIPopup* OpenLevelGoal(int level, std::function<void()> onHide) {
  std::optional<GamePlay::LevelData> data = GamePlay::GamePlayDataManager::Instance()->GetLevelData(level);
  if (!data) return nullptr;
  // The record is captured by value because `data` is gone once this function returns. A null
  // result means `onHide` was not handed to an open popup, so a caller that needs it must run it
  // itself.
  return PopupManager::Instance()->OpenPopup(
      UIConstants::UILevelGoal,
      [record = *data, level](UIPopup* popup) {
        if (auto* goal = dynamic_cast<LevelGoalController*>(popup)) goal->Init(record, level);
      },
      {}, nullptr, std::move(onHide));
}

}  // namespace

// The whole text must be digits: from_chars skips no blanks and takes no plus sign, and `at !=
// end` refuses a tail. With 40 levels, "12" and "012" give 12; "12a", " 5", "0", "41" and a number
// too big for int give nothing. The empty test stands first in the condition so that front() is
// never called on an empty string.
std::optional<int> UIMap::ParseDeveloperLevel(const std::string& text, int totalLevel) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || at != end || text.front() == '-') return std::nullopt;
  if (value < 1 || value > totalLevel) return std::nullopt;
  return value;
}

void UIMap::Start() {
  AchievementManager::SortListAchievement();
  CheckShowIconNoti();
  // The typed-level field and its button appear only with cheats on. The player's own button,
  // btnPlay2, is left as the prefab has it.
  const bool cheat = CheatManager::IsEnableCheat();
  ShowObjectOf(btnPlay, cheat);
  ShowObjectOf(inputLevel, cheat);
  const TableGlobal& global = CurrentTableGlobal();
  ShowObjectOf(btnUpgrade, GameUtils::IsFeatureUnlocked(global.upgradeUnlock));
  ShowObjectOf(btnWorldMap, GameUtils::IsFeatureUnlocked(global.naviUnlock));
  Listen(btnSetting, this, &UIMap::OnClickBtnSetting);
  Listen(btnEasterDay, this, &UIMap::OnClickBtnEasterDay);
  Listen(btnUpgrade, this, &UIMap::ClickUpgrade);
  Listen(btnWorldMap, this, &UIMap::OnClickBtnWorldMap);
  // The names cross here: btnPlay leads to OnClickBtnPlay2 (the typed level), and btnPlay2 leads
  // through ClickPlay to OnClickBtnPlay (the next level).
  Listen(btnPlay, this, &UIMap::OnClickBtnPlay2);
  Listen(btnPlay2, this, &UIMap::ClickPlay);
  Listen(btnWatchAds, this, &UIMap::OnClickBtnWatchAds);
  Listen(btnAchievement, this, &UIMap::OnClickBtnAchievement);
  Listen(btnEmail, this, &UIMap::OnClickBtnEmail);
  IAPManager::Instance();  // the store's prices are asked for while the map shows
  UpdateStarterPackButton();
  UpdateEasterDayButton();
  // Shows the mail state already known; an EmailUpdateEvent received later redraws the dot.
  UpdateEmailRedDot();
  EmailManager::CheckHasNewMail();
  EmailManager::FetchNewEmailData();
  EventManager::Subscribe(this, &UIMap::UpdateMapChangeEvent);
  EventManager::Subscribe(this, &UIMap::UpdateEmailRedDotEvent);
  // Tells OnDestroy that there is something to unsubscribe; a map destroyed before Start ran has
  // no subscriptions.
  subscribed_ = true;
  AudioManager::Instance()->PlayAudio(AudioConstant::Bg_Map);
}

void UIMap::OnDestroy() {
  if (subscribed_) {
    EventManager::Unsubscribe(this, &UIMap::UpdateMapChangeEvent);
    EventManager::Unsubscribe(this, &UIMap::UpdateEmailRedDotEvent);
  }
  SingletonOnce<UIMap>::OnDestroy();
}

// The number is stored even when the label is missing, because Play opens nextLevelId and not the
// text. It stays as it is until the screen is enabled again or a map change event arrives.
void UIMap::UpdateUi() {
  nextLevelId = GamePlay::LevelManager::GetNextLevelPlay(GamePlay::GamePlayManager::currentHotel.get());
  if (engine::Text* t = txtLevel.get()) t->text = std::to_string(nextLevelId);
}

// `nextAction` is passed on as a copy, so it is still callable below when the popup did not open,
// for example because the next level has no record. A caller chaining steps can therefore count on
// going on in that case too.
void UIMap::OnClickBtnPlay(Action nextAction) {
  UIPopup* opened = HeartManager::CanPlay() ? OpenLevelGoal(nextLevelId, nextAction)
                                            : PopupManager::Instance()->OpenPopup(UIConstants::UIBuyHeart, nullptr, {},
                                                                                  nullptr, nextAction);
  if (!opened) Run(nextAction);
}

// Does not ask HeartManager, so a typed level opens without a life. A missing input field reads as
// empty text, which the parser refuses.
void UIMap::OnClickBtnPlay2() {
  const std::string typed = inputLevel ? inputLevel->text() : "";
  const int hotel = GamePlay::GamePlayManager::currentHotel.get();
  std::optional<int> level = ParseDeveloperLevel(typed, HotelDataManager::GetTotalLevel(hotel));
  if (!level) {
    engine::Log::Warning("Developer level refused: " + typed);
    return;
  }
  OpenLevelGoal(*level, nullptr);
}

void UIMap::OnClickBtnUpgrade(Action onHide) {
  if (!UIUtils::OpenUpgrade(GamePlay::GamePlayManager::currentHotel.get(), onHide)) Run(onHide);
}

void UIMap::OnClickBtnWorldMap() { PopupManager::Instance()->OpenPopup(UIConstants::UINavi); }

void UIMap::OnClickBtnAchievement() { PopupManager::Instance()->OpenPopup(UIConstants::UIAchievement); }

void UIMap::OnClickBtnSetting() { PopupManager::Instance()->OpenPopup(UIConstants::UISetting); }

// Mail and the Easter offer are reached only with a connection; otherwise the player gets the
// no-connection message and no popup opens.
void UIMap::OnClickBtnEmail() {
  if (!GameUtils::HasInternet()) {
    UIUtils::NoInternetConnection();
    return;
  }
  PopupManager::Instance()->OpenPopup(UIConstants::UIEmail);
}

void UIMap::OnClickBtnEasterDay() {
  if (!GameUtils::HasInternet()) {
    UIUtils::NoInternetConnection();
    return;
  }
  PopupManager::Instance()->OpenPopup(UIConstants::UIEasterDay);
}

void UIMap::OnClickBtnWatchAds() {
  engine::Log::Error("OnClickBtnWatchAds");
  if (!GameUtils::HasInternet()) {
    UIUtils::NoInternetConnection();
    return;
  }
  // Both callbacks may run after the player has left the map. They capture a Ref instead of `this`
  // and do nothing when it no longer gives a map.
  engine::Ref<UIMap> self = this;
  ExternalModules::AllAdsManager::Instance()->ShowRewardedVideo(
      [self](bool rewarded) {
        if (UIMap* map = self.get()) map->OnWatchAdsFinished(rewarded);
      },
      "ButtonAdsMap",
      [self](bool canShow) {
        UIMap* map = self.get();
        // The second callback only has work when no video can be shown: it puts a tip at the ad
        // button, so it also needs that button to exist.
        if (canShow || !map || !map->btnWatchAds) return;
        TipText::Create(map->btnWatchAds->transform(), TipDirection::Up, "no_video_available", nullptr, nullptr,
                        std::nullopt, -1, -1, 0, 0, true);
      });
}

// An ad broken off early changes nothing. After a full one the button is hidden first, and nothing
// else in this class shows it again during the visit; then one gem is added, the reward popup
// opens and the ad counts towards the achievements.
void UIMap::OnWatchAdsFinished(bool rewarded) {
  if (!rewarded) return;
  ShowObjectOf(btnWatchAds, false);
  AnalyticsParams analytics;
  analytics.insert_or_assign("change_type", "WATCH_AD_MAP");
  analytics.insert_or_assign("location", "Map");
  CurrencyManager::AddGem(1, false, &analytics);
  PopupManager::Instance()->OpenPopup(UIConstants::UIReward);
  AchievementManager::CountWatchAds();
}

// Runs at Start and on every map change event. The old ticker is stopped before a new one starts,
// so two never write to the same button.
void UIMap::UpdateStarterPackButton() {
  const int hotelId = GamePlay::GamePlayManager::currentHotel.get();
  int seconds = 0;
  STARTER_PACK type = STARTER_PACK::NONE;
  const bool showable = StarterPackManager::CanShowStarterPackButton(hotelId, seconds, type);
  StopCoroutine(starterPackTicker);
  if (!showable) {
    ShowObjectOf(starterPackButton, false);
    return;
  }
  // The ticker keeps the hotel it was started for; after a change of hotel this method must run
  // again to follow it.
  starterPackTicker = BehaviourExtensions::InvokeRepeatingSafe(
      this,
      [self = engine::Ref<UIMap>(this), hotelId] {
        UIMap* map = self.get();
        if (!map) return;
        int left = 0;
        STARTER_PACK pack = STARTER_PACK::NONE;
        // The result is ignored and the tick judges by the two out values. They start as 0 and
        // NONE, so if the call leaves them untouched the button is hidden and the ticker ends.
        StarterPackManager::CanShowStarterPackButton(hotelId, left, pack);
        StarterPackButton* button = map->starterPackButton.get();
        if (pack == STARTER_PACK::NONE || left <= 0) {
          ShowObjectOf(map->starterPackButton, false);
          map->StopCoroutine(map->starterPackTicker);
          return;
        }
        if (!button) return;
        // Set on each tick, because the pack on offer can change while the timer runs.
        button->type = pack;
        button->gameObject()->SetActive(true);
        if (engine::Text* t = button->txtTimer.get()) t->text = GameUtils::GetTimeStringFormat(left);
      },
      0, 1);
}

// Called from Start alone, since the offer does not depend on the hotel. The button is switched on
// by the ticker and not here.
void UIMap::UpdateEasterDayButton() {
  StopCoroutine(easterDayTicker);
  if (!EasterDayManager::CanShowButton()) {
    ShowObjectOf(btnEasterDay, false);
    return;
  }
  easterDayTicker = BehaviourExtensions::InvokeRepeatingSafe(
      this,
      [self = engine::Ref<UIMap>(this)] {
        UIMap* map = self.get();
        if (!map) return;
        const int64_t seconds = EasterDayManager::GetTimeRemaining();
        // Asking for the purchase on each tick hides the button soon after buying, with no event
        // needed.
        if (seconds <= 0 || EasterDayManager::IsBought()) {
          map->StopCoroutine(map->easterDayTicker);
          ShowObjectOf(map->btnEasterDay, false);
          return;
        }
        ShowObjectOf(map->btnEasterDay, true);
        if (engine::Text* t = map->txtEasterDayTimer.get()) t->text = GameUtils::GetTimeStringFormat(seconds);
      },
      0, 1);
}

void UIMap::UpdateEmailRedDot() {
  if (engine::Object* dot = emailRedDot.get()) dot->SetActive(EmailManager::HasNewEmail());
}

void UIMap::CheckShowIconNoti() {
  if (engine::Object* dot = notiAchievement.get()) dot->SetActive(AchievementManager::HasCompleteItem());
}

// The Easter ticker is left running; only the level number and the starter pack depend on the
// hotel.
void UIMap::UpdateMapChangeEvent(const OnMapChangeEvent&) {
  UpdateUi();
  UpdateStarterPackButton();
}

// The event's content is not read: the dot is drawn from what EmailManager reports now.
void UIMap::UpdateEmailRedDotEvent(const EmailUpdateEvent&) { UpdateEmailRedDot(); }
