/*
 * Draws and runs one recycled row of the hotel list. Init binds the row to a hotel, and UpdateUi
 * works out which state to show from saved progress and the bundle manager. The click handlers
 * therefore change the data first and then redraw from it, rather than switching single views by
 * hand. Downloads, icon loads and the reward countdown report back later, so their callbacks look
 * the row up again and compare its hotel id before they touch it.
 */
#include "map/navi/navi_item.h"

#include <string>

#include "foundation/data/data_manager.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "foundation/tables/current_table_global.h"
#include "foundation/utils/behaviour_extensions.h"
#include "foundation/utils/date_time_utils.h"
#include "foundation/utils/game_utils_hotels.h"
#include "foundation/utils/game_utils_misc.h"
#include "foundation/utils/game_utils_rewards.h"
#include "foundation/utils/game_utils_time.h"
#include "map/map_controller.h"
#include "map/navi/navi_controller.h"
#include "platform/core/log.h"
#include "platform/engine/clock.h"
#include "platform/templates/component_registry.h"
#include "screens/downloads/bundle_game_play_manager.h"
#include "screens/localization/i18n_extension.h"
#include "screens/resources/common_resources.h"
#include "screens/rewards/effect_util.h"
#include "screens/ui_utils/ui_utils_msg_box.h"

ENGINE_REGISTER_COMPONENT(NaviItem);

namespace {

void Show(const engine::Ref<engine::Object>& o, bool on) {
  if (engine::Object* obj = o.get()) obj->SetActive(on);
}
// The overload for components switches the whole game object that holds the component, not just
// the component.
template <class T>
void Show(const engine::Ref<T>& c, bool on) {
  if (T* comp = c.get()) comp->gameObject()->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
}
void Listen(const engine::Ref<engine::Button>& button, NaviItem* row, void (NaviItem::*method)()) {
  if (engine::Button* b = button.get()) b->onClick.AddListener(engine::Action<>(row, method));
}
std::shared_ptr<DataHotel> Hotel(int hotelId) { return DataManager::Get()->GetDataHotel(hotelId); }

}  // namespace

// The flag keeps a second Start from registering every handler again.
void NaviItem::Start() {
  if (started_) return;
  started_ = true;
  Listen(btnDownload, this, &NaviItem::OnClickBtnDownload);
  Listen(btnUnlock, this, &NaviItem::OnClickBtnUnlock);
  Listen(btnChoose, this, &NaviItem::OnClickBtnChoose);
  Listen(btnClaim, this, &NaviItem::OnClickBtnClaim);
}

// Clearing isDownloading matters for a reused row: a download of the hotel shown before must not
// block taps on the new one. If the row returns to a hotel that is still downloading, the next
// progress call sets the flag again.
void NaviItem::Init(const MapData& data, NaviController* list) {
  mapData = data;
  controller = list;
  UpdateUi(false);
  ResetDownloading();
}

// Callers pass exactly one true flag, so one state root is on at a time. The hotel picture shows
// for a complete or unlocked hotel and the lock picture for the other two states.
void NaviItem::ShowStates(bool download, bool locked, bool complete, bool unlocked) {
  Show(downloadRoot, download);
  Show(lockRoot, locked);
  Show(completeRoot, complete);
  Show(unlockRoot, unlocked);
  Show(imgHotel, complete || unlocked);
  Show(imgHotelLock, download || locked);
}

// The ticker is stopped first, or it would go on updating a badge nobody sees.
void NaviItem::HideReward() {
  StopCoroutine(rewardTicker);
  Show(rewardBlue, false);
}

// The branches are tested in order, and the first match wins: a hotel that is both locked and not
// downloaded shows the download state. Level 12 of 40 is written as "12/40".
void NaviItem::UpdateUi(bool forceHideRewardUI) {
  const int hotelId = mapData.hotel_id;
  std::shared_ptr<DataHotel> hotel = Hotel(hotelId);
  const std::string level = std::to_string(hotel->Level()) + "/" + std::to_string(mapData.total_level);
  SetText(txtLevel, level);
  SetText(txtName, I18nExtension::GetTextI18n("hotel" + std::to_string(hotelId)));
  if (BundleGamePlayManager::NeedDownload(hotelId) && !BundleGamePlayManager::IsDownloaded(hotelId)) {
    ShowStates(true, false, false, false);
    Show(imgDownloadBg, false);
    // Text and bar start from zero because the row may still hold the progress of another hotel.
    SetText(txtDownloadProgress, "0%");
    if (engine::Image* bar = imgDownloadProgress.get()) bar->fillAmount = 0;
    Show(btnDownload, true);
    HideReward();
  } else if (hotel->UnLock() == 0) {
    ShowStates(false, true, false, false);
    std::optional<MapData> previous = HotelDataManager::FindPrevMapData(hotelId);
    I18nParams params;
    // Without a previous hotel the text names hotel 1.
    params["HOTEL_NAME"] = GameUtils::GetHotelName(previous ? previous->hotel_id : 1);
    SetText(txtCompleteHotelName, I18nExtension::GetTextI18n("complete_hotel_name", params));
    Show(normalBG, true);
    Show(currentBG, false);
    HideReward();
  } else if (HotelDataManager::IsCompleteAllLevel(mapData)) {
    ShowStates(false, false, true, false);
    LoadIcon();
    UpdateRewardUi();
  } else {
    ShowStates(false, false, false, true);
    SetText(txtLevel, level);
    LoadIcon();
    // Only this branch heeds the flag. OnDownloadDone sets it, so a hotel that has just been
    // downloaded opens without its badge.
    if (forceHideRewardUI)
      HideReward();
    else
      UpdateRewardUi();
  }
  const auto coin = CommonResources::LoadIconCoin(hotelId);
  if (engine::Image* i = imgCoin.get()) i->sprite = coin;
  if (engine::Image* i = imgCoin2.get()) i->sprite = coin;
}

// Must run after ShowStates, which has just made imgHotel visible; the loading path below hides it
// again.
void NaviItem::LoadIcon() {
  const std::string url = mapData.icon_url.value_or("");
  if (url.empty()) {
    if (engine::Image* i = imgHotel.get()) i->sprite = hotelDefaultIcon;
    return;
  }
  // The lock picture stands in while the icon loads, so the icon of the hotel bound before is not
  // seen. It also stays if the load yields no sprite.
  Show(imgHotel, false);
  Show(imgHotelLock, true);
  BundleGamePlayManager::LoadHotelIcon(
      url, [self = engine::Ref<NaviItem>(this), hotelId = mapData.hotel_id](std::shared_ptr<engine::Sprite> sprite) {
        NaviItem* row = self.get();
        // A late icon is dropped when the row is gone, the load gave nothing, or the row moved on:
        // requested for hotel 3 but now showing 5, it is ignored.
        if (!row || !sprite || !row->BoundTo(hotelId)) return;
        if (engine::Image* i = row->imgHotel.get()) {
          i->sprite = sprite;
          i->gameObject()->SetActive(true);
        }
        Show(row->imgHotelLock, false);
      });
}

// Stopping the old ticker first leaves at most one per row, however often the row is redrawn.
void NaviItem::UpdateRewardUi() {
  StopCoroutine(rewardTicker);
  NaviRewardItem* badge = rewardBlue.get();
  if (!badge) return;
  badge->gameObject()->SetActive(true);
  const int hotelId = mapData.hotel_id;
  const std::string amount = std::to_string(CurrentTableGlobal().rewardHotelCoin);
  if (engine::Image* i = badge->imgCoin.get()) i->sprite = CommonResources::LoadIconCoin(hotelId);
  engine::DateTime next;
  // TryParseStored has to come first because it fills `next`. A stored time that does not parse,
  // or has passed, makes the reward available at once.
  const bool waiting =
      DateTimeUtils::TryParseStored(Hotel(hotelId)->TimeReward(), next) && next > engine::DeviceClock::LocalNow();
  if (!waiting) {
    badge->OnAvailable();
    SetText(badge->txtReward, amount);
    return;
  }
  // The ticker does not stop itself at zero: later ticks just set the available view again until
  // UpdateRewardUi or HideReward stops it.
  rewardTicker = BehaviourExtensions::InvokeRepeatingSafe(
      this,
      [self = engine::Ref<NaviItem>(this), hotelId, next, amount] {
        NaviItem* row = self.get();
        NaviRewardItem* view = row && row->BoundTo(hotelId) ? row->rewardBlue.get() : nullptr;
        if (!view) return;
        const engine::TimeSpan left = next - engine::DeviceClock::LocalNow();
        if (left.TotalSeconds() > 0) {
          view->OnCountDown();
          view->SetTimer(GameUtils::GetTimeStringByTimeSpan(left));
        } else {
          view->OnAvailable();
          SetText(view->txtReward, amount);
        }
      },
      0, 1);
}

// The next reward time is stored before the redraw, so UpdateRewardUi finds it in the future and
// starts the countdown. With an interval of 3600, a claim at 10:00 stores 11:00.
void NaviItem::OnClickBtnClaim() {
  const int hotelId = mapData.hotel_id;
  const TableGlobal& global = CurrentTableGlobal();
  Hotel(hotelId)->SetTimeReward(
      DateTimeUtils::ToStoredText(engine::DeviceClock::LocalNow().AddSeconds(global.rewardHotelInterval)));
  UpdateRewardUi();
  GameRewardItem reward(RewardType::Coin, global.rewardHotelCoin, 0, 0);
  reward.hotel_id = hotelId;
  // Only the flying effect depends on flyItemPos; the reward is saved below either way.
  if (engine::Object* from = flyItemPos.get()) EffectUtil::CreatRewardFlySimple(reward, transform(), from->transform());
  AnalyticsParams analytics;
  analytics.insert_or_assign("change_type", "CLAIM_HOTEL_REWARD");
  analytics.insert_or_assign("hotel_id", hotelId);
  analytics.insert_or_assign("detail", hotelId);
  analytics.insert_or_assign("location", "Map");
  GameUtils::SaveGameRewardItem(reward, true, &analytics);
}

void NaviItem::OnClickBtnDownload() {
  if (!GameUtils::HasInternet()) {
    UIUtils::NoInternetConnection();
    return;
  }
  std::optional<ModelDownload> record = BundleGamePlayManager::GetModelDownload(mapData.hotel_id);
  // Returning before the row changes keeps the download button in place for another try.
  if (!record) {
    engine::Log::Error("config is NULL");
    return;
  }
  Show(btnDownload, false);
  Show(imgDownloadBg, true);
  SetText(txtDownloadProgress, "0%");
  // Set before the first progress report, so a tap on the row is ignored from the start.
  isDownloading = true;
  const int hotelId = mapData.hotel_id;
  engine::Ref<NaviItem> self = this;
  // Each callback acts only while the row still shows the hotel it downloads.
  auto bound = [self, hotelId]() -> NaviItem* {
    NaviItem* row = self.get();
    return row && row->BoundTo(hotelId) ? row : nullptr;
  };
  BundleGamePlayManager::Download(
      record,
      [bound](float p) {
        if (NaviItem* row = bound()) row->OnDownloadProgress(p);
      },
      [bound] {
        if (NaviItem* row = bound()) row->OnDownloadDone();
      },
      [bound] {
        if (NaviItem* row = bound()) row->OnDownloadError();
      });
}

// Percent runs from 0 to 100: 42.7 shows "42%" and fills the bar to 0.427. The views are switched
// on every call because a row that scrolled away and back was reset by UpdateUi to its download
// button.
void NaviItem::OnDownloadProgress(float percent) {
  Show(btnDownload, false);
  Show(imgDownloadBg, true);
  SetText(txtDownloadProgress, std::to_string(static_cast<int>(percent)) + "%");
  if (engine::Image* bar = imgDownloadProgress.get()) bar->fillAmount = percent / 100;
  isDownloading = true;
}

void NaviItem::OnDownloadDone() {
  const int hotelId = mapData.hotel_id;
  std::optional<MapData> previous = HotelDataManager::FindPrevMapData(hotelId);
  std::shared_ptr<DataHotel> hotel = Hotel(hotelId);
  // A hotel whose predecessor is already finished is unlocked here, without a separate tap on the
  // unlock button. This must precede UpdateUi, which reads the lock state.
  if (previous && HotelDataManager::IsCompleteAllLevel(previous) && hotel->UnLock() == 0) hotel->SetUnLock(1);
  UpdateUi(true);
  ResetDownloading();
}

// While the bundle still counts as not downloaded, UpdateUi brings back the download button and
// zero progress, so the player can retry.
void NaviItem::OnDownloadError() {
  if (!GameUtils::HasInternet()) UIUtils::NoInternetConnection();
  UpdateUi(false);
  ResetDownloading();
}

void NaviItem::OnClickBtnUnlock() {
  std::optional<MapData> previous = HotelDataManager::FindPrevMapData(mapData.hotel_id);
  if (!previous) return;
  // With 40 levels in the previous hotel, level 39 still gets the message and level 40 unlocks. A
  // hotel without a predecessor has returned above.
  if (Hotel(previous->hotel_id)->Level() < previous->total_level) {
    MessageBoxData box;
    box.title = "Notice";
    box.message = "complete_all_level_to_unlock";
    I18nParams params;
    params["LEVEL"] = std::to_string(previous->total_level);
    box.msgI18n_params = params;
    box.yesText = "OK";
    UIUtils::ShowMsgBox(box);
    return;
  }
  Hotel(mapData.hotel_id)->SetUnLock(1);
  UpdateUi(false);
}

void NaviItem::OnClickBtnChoose() {
  if (isDownloading) return;
  for (const engine::Ref<engine::Button>& b : {btnClaim, btnDownload, btnUnlock}) {
    engine::Button* button = b.get();
    // activeInHierarchy is also false when a parent is hidden, so a button inside a state root
    // that is off does not take the tap.
    if (button && button->gameObject()->activeInHierarchy()) {
      button->onClick.Invoke();
      return;
    }
  }
  // The ids are copied before the list hides, so the map call does not depend on the row
  // afterwards.
  const int hotelId = mapData.hotel_id;
  const int regionId = mapData.region_id;
  if (NaviController* list = controller.get()) list->OnHide();
  if (MapController* map = MapController::Instance()) map->OnChooseHotel(hotelId, regionId);
}
