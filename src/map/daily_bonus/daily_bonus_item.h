#pragma once

#include <memory>

#include "foundation/tables/table_daily_bonus.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/sprite_atlas.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/rewards/reward_views.h"

class DailyBonusController;

// One day of the daily-bonus popup: its label, picture, the first one or
// two rewards, the claimed mark, and a claim button that works on today's
// cell only.
class DailyBonusItem : public engine::Component {
 public:
  engine::Ref<engine::Object> root;  // the part the entry animation scales
  engine::Ref<engine::Text> txtDay;
  engine::Ref<engine::Image> imgIconBig;
  engine::Ref<engine::Image> imgBg;
  engine::Ref<engine::Object> imgCheck;  // the claimed mark
  engine::Ref<engine::Button> btnClaim;
  engine::Ref<RewardItem> reward1;
  engine::Ref<RewardItem> reward2;
  std::shared_ptr<const engine::Sprite> spriteBgNormal;
  std::shared_ptr<const engine::Sprite> spriteBgToday;
  float timeDelayShow = 0;  // delay of the entry animation, in real seconds

  JSON_FIELDS_BEGIN(DailyBonusItem)
  JSON_FIELD(root)
  JSON_FIELD(txtDay)
  JSON_FIELD(imgIconBig)
  JSON_FIELD(imgBg)
  JSON_FIELD(imgCheck)
  JSON_FIELD(btnClaim)
  JSON_FIELD(reward1)
  JSON_FIELD(reward2)
  JSON_FIELD(spriteBgNormal)
  JSON_FIELD(spriteBgToday)
  JSON_FIELD(timeDelayShow)
  JSON_FIELDS_END

  engine::Ref<DailyBonusController> controller;
  DailyBonusData data;
  bool isToday = false;

  // Fills the cell with its day. The day-7 cell keeps its own background.
  void Init(DailyBonusController* popup, const DailyBonusData& day,
            const std::shared_ptr<const engine::SpriteAtlas>& dailyBonusAtlas, bool rewardTodayItem, bool is7DayItem,
            bool isClaim);
  void OnClickBtnClaim();
  // Hidden at 0.6 of its size, then after its delay it pops to full size.
  void PlayShowAnim();
  // After its delay it swells a little, shrinks and hides.
  void PlayHideAnim();

 protected:
  void Start() override;
};
