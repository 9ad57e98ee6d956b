#pragma once

#include <memory>

#include "foundation/tables/table_map.h"
#include "map/navi/navi_reward_item.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/graphics/sprite.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class NaviController;

// One hotel of the hotel list: its progress and state (not downloaded,
// locked, all levels done, in progress), its download, its unlock, its
// repeating coin reward, and the switch to it. The list recycles rows, so
// a row is bound to other hotels as it scrolls: work a row starts (a
// download, an icon, a reward countdown) belongs to the hotel bound when it
// started and touches the row only while the row is still bound to it.
class NaviItem : public engine::Component {
 public:
  engine::Ref<engine::Object> root;
  engine::Ref<engine::Object> focusTut;
  engine::Ref<engine::Object> normalBG;
  engine::Ref<engine::Object> currentBG;
  engine::Ref<engine::Object> flyItemPos;
  std::shared_ptr<const engine::Sprite> hotelDefaultIcon;
  engine::Ref<engine::Image> imgHotel;
  engine::Ref<engine::Image> imgHotelLock;
  engine::Ref<engine::Image> imgCoin;
  engine::Ref<engine::Image> imgCoin2;
  engine::Ref<engine::Button> btnChoose;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtLevel;
  engine::Ref<engine::Object> lockRoot;
  engine::Ref<engine::Object> completeRoot;
  engine::Ref<engine::Object> unlockRoot;
  engine::Ref<engine::Object> downloadRoot;
  engine::Ref<engine::Button> btnClaim;
  engine::Ref<NaviRewardItem> rewardBlue;
  engine::Ref<engine::Button> btnDownload;
  engine::Ref<engine::Text> txtDownloadProgress;
  engine::Ref<engine::Image> imgDownloadBg;
  engine::Ref<engine::Image> imgDownloadProgress;
  engine::Ref<engine::Text> txtCompleteHotelName;
  engine::Ref<engine::Button> btnUnlock;

  JSON_FIELDS_BEGIN(NaviItem)
  JSON_FIELD(root)
  JSON_FIELD(focusTut)
  JSON_FIELD(normalBG)
  JSON_FIELD(currentBG)
  JSON_FIELD(flyItemPos)
  JSON_FIELD(hotelDefaultIcon)
  JSON_FIELD(imgHotel)
  JSON_FIELD(imgHotelLock)
  JSON_FIELD(imgCoin)
  JSON_FIELD(imgCoin2)
  JSON_FIELD(btnChoose)
  JSON_FIELD(txtName)
  JSON_FIELD(txtLevel)
  JSON_FIELD(lockRoot)
  JSON_FIELD(completeRoot)
  JSON_FIELD(unlockRoot)
  JSON_FIELD(downloadRoot)
  JSON_FIELD(btnClaim)
  JSON_FIELD(rewardBlue)
  JSON_FIELD(btnDownload)
  JSON_FIELD(txtDownloadProgress)
  JSON_FIELD(imgDownloadBg)
  JSON_FIELD(imgDownloadProgress)
  JSON_FIELD(txtCompleteHotelName)
  JSON_FIELD(btnUnlock)
  JSON_FIELDS_END

  MapData mapData;
  engine::Ref<NaviController> controller;
  bool isDownloading = false;
  engine::RoutineHandle rewardTicker;

  void Init(const MapData& data, NaviController* list);
  // The row's texts and state; the reward badge stays hidden when forced.
  void UpdateUi(bool forceHideRewardUI);
  void UpdateRewardUi();
  void OnClickBtnClaim();
  void OnClickBtnDownload();
  void OnClickBtnUnlock();
  // A tap on the row: the claim, download or unlock button when one shows,
  // else the list closes and the map changes to this hotel.
  void OnClickBtnChoose();
  void ResetDownloading() { isDownloading = false; }
  // Still bound to `hotelId` (work started for it may touch the row).
  bool BoundTo(int hotelId) const { return mapData.hotel_id == hotelId; }

 protected:
  void Start() override;

 private:
  void ShowStates(bool download, bool locked, bool complete, bool unlocked);
  void LoadIcon();
  void HideReward();
  void OnDownloadProgress(float percent);
  void OnDownloadDone();
  void OnDownloadError();
  bool started_ = false;
};
