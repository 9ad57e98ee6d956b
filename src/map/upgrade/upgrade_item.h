#pragma once

#include <vector>

#include "map/upgrade/upgrade_data.h"
#include "map/upgrade/upgrade_rules.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class UpgradeController;

// One level dot of an upgrade list entry: green for a level owned.
class UpgradePoint : public engine::Component {
 public:
  engine::Ref<engine::Image> imgDotGreen;
  engine::Ref<engine::Image> imgDotBlack;

  JSON_FIELDS_BEGIN(UpgradePoint)
  JSON_FIELD(imgDotGreen)
  JSON_FIELD(imgDotBlack)
  JSON_FIELDS_END

  void SetDot(bool active);
};

// One entry of the upgrade list: an item with its level dots, its state
// marks and the recommendation badge. Selecting it shows it in the detail
// pane.
class UpgradeItem : public engine::Component {
 public:
  engine::Ref<engine::Object> rectRoot;  // slides sideways on selection
  engine::Ref<engine::Image> imgBG;
  engine::Ref<engine::Image> imgBGLock;
  engine::Ref<engine::Image> imgSelect;
  engine::Ref<engine::Object> recommedRoot;
  engine::Ref<engine::Object> ugpradePointRoot;
  engine::Ref<engine::Object> lockRoot;
  engine::Ref<engine::Object> fullRoot;
  engine::Ref<UpgradePoint> upgradePoint;  // dot template (hidden)
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Button> btnSelect;
  float posXSelect = 20.5f;
  float postXDeselect = 0;

  JSON_FIELDS_BEGIN(UpgradeItem)
  JSON_FIELD(rectRoot)
  JSON_FIELD(imgBG)
  JSON_FIELD(imgBGLock)
  JSON_FIELD(imgSelect)
  JSON_FIELD(recommedRoot)
  JSON_FIELD(ugpradePointRoot)
  JSON_FIELD(lockRoot)
  JSON_FIELD(fullRoot)
  JSON_FIELD(upgradePoint)
  JSON_FIELD(txtName)
  JSON_FIELD(btnSelect)
  JSON_FIELD(posXSelect)
  JSON_FIELD(postXDeselect)
  JSON_FIELDS_END

  // The item's rows at the stored level - 1, the stored level, + 1 and the
  // highest level (all equal to currentData at the top), and all its rows.
  UpgradeData prevData, currentData, nextData, maxData;
  std::vector<UpgradeData> allUpgradeDatas;
  Upgrade_State state = Upgrade_State::Invalid;
  engine::Ref<UpgradeController> controller;
  std::vector<engine::Ref<UpgradePoint>> upgradePoints;  // level 2 first
  bool isPlayingStarAnim = false;
  engine::Tween tweenStarAnim;

  // Takes the item's rows at the stored `level` from `rows` (its rows in
  // file order). A level without a row shows as the item's highest row.
  void SetRows(std::vector<UpgradeData> rows, int level);
  // Name, marks and dots.
  void UpdateUi(int hotelId);
  // Recolours the dots after a level change.
  void UpdatePoints();
  // Blinks the dot of the level on its way while counting down.
  void UpdateState();
  void SetRecommend(bool on);
  void OnSelect();
  void OnDeSelect();

 protected:
  void Awake() override;

 private:
  void InitUpgradePoints();
  void StartStarAnim();
  void StopStarAnim();
  UpgradePoint* BlinkingDot() const;
};
