#pragma once

#include "level/data/level_data.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/popups/ui_popup.h"

namespace GamePlay {

// The win popup: what the level earned, its coin total credited to the
// hotel once when the popup opens, the same total once more for a
// completed rewarded video ("GameWinX2"), and the way back to the map. It
// has no close button: only Continue leaves.
class UIGameWin : public UIPopup {
 public:
  engine::Ref<engine::Image> imgCoin;
  engine::Ref<engine::Image> iconDoubleCoin;
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Text> txtTotalCoin;
  engine::Ref<engine::Text> txtNumLike;  // each inside its row (the parent)
  engine::Ref<engine::Text> txtNumSmile;
  engine::Ref<engine::Text> txtNumMatchKey;
  engine::Ref<engine::Text> txtCoinLike;
  engine::Ref<engine::Text> txtCoinSmile;
  engine::Ref<engine::Text> txtCoinMatchKey;
  engine::Ref<engine::Text> txtCoinMissKey;
  engine::Ref<engine::Text> txtCoinTrash;
  engine::Ref<engine::Text> txtCoinMissOrder;
  engine::Ref<engine::Button> btnGreat;
  engine::Ref<engine::Button> btnWatchAd;
  engine::Ref<engine::Object> missKey;  // each forbidden miss in an active and an inactive look
  engine::Ref<engine::Object> missKeyDis;
  engine::Ref<engine::Object> trash;
  engine::Ref<engine::Object> trashDis;
  engine::Ref<engine::Object> missOrder;
  engine::Ref<engine::Object> missOrderDis;

  JSON_FIELDS_BEGIN(UIGameWin)
  JSON_BASE(UIPopup)
  JSON_FIELD(imgCoin)
  JSON_FIELD(iconDoubleCoin)
  JSON_FIELD(txtTitle)
  JSON_FIELD(txtTotalCoin)
  JSON_FIELD(txtNumLike)
  JSON_FIELD(txtNumSmile)
  JSON_FIELD(txtNumMatchKey)
  JSON_FIELD(txtCoinLike)
  JSON_FIELD(txtCoinSmile)
  JSON_FIELD(txtCoinMatchKey)
  JSON_FIELD(txtCoinMissKey)
  JSON_FIELD(txtCoinTrash)
  JSON_FIELD(txtCoinMissOrder)
  JSON_FIELD(btnGreat)
  JSON_FIELD(btnWatchAd)
  JSON_FIELD(missKey)
  JSON_FIELD(missKeyDis)
  JSON_FIELD(trash)
  JSON_FIELD(trashDis)
  JSON_FIELD(missOrder)
  JSON_FIELD(missOrderDis)
  JSON_FIELDS_END

  int coinTotal = 0;
  LevelData dataCount;  // the level's counters as the popup opened

  static constexpr double kCount = 1.5;

  // Fills the popup from the level just won; the coins, the achievements'
  // win and the result event happen once per popup.
  void InitUI();
  void OnClickBtnGreat();
  // A rewarded video; its first completion with the reward doubles the total once.
  void OnClickBtnWatchAd();
  engine::Routine AddCoinAds();
  void TrackEvent();

 protected:
  void OnEnable() override { InitUI(); }
  void InitEvents() override;

 private:
  bool credited_ = false;
  bool doubled_ = false;
  bool leaving_ = false;
};

}  // namespace GamePlay
