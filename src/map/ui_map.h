#pragma once

#include <functional>
#include <optional>
#include <string>

#include "foundation/events/app_events.h"
#include "foundation/singleton/singleton_once.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "store/starter_pack/starter_pack_button.h"

// The screen over the map scene ("Prefabs/UI/Map/UIMap"): the next level
// and Play, the upgrade popup, the hotel list, settings, achievements and
// mail, the offer buttons with their countdowns, an ad for a gem, and the
// mail and achievement dots. Made by MapController on every visit.
class UIMap : public SingletonOnce<UIMap> {
 public:
  using Action = std::function<void()>;

  engine::Ref<StarterPackButton> starterPackButton;
  engine::Ref<engine::Button> btnEasterDay;
  engine::Ref<engine::Text> txtEasterDayTimer;
  engine::Ref<engine::Button> btnSetting;
  engine::Ref<engine::Button> btnUpgrade;
  engine::Ref<engine::Button> btnWorldMap;
  engine::Ref<engine::Button> btnEmail;
  engine::Ref<engine::Button> btnPlay;  // developer play of the level typed in inputLevel
  engine::Ref<engine::Button> btnWatchAds;
  engine::Ref<engine::Button> btnAchievement;
  engine::Ref<engine::Button> btnPlay2;  // the player's Play
  engine::Ref<engine::Object> emailRedDot;
  engine::Ref<engine::Text> txtLevel;
  engine::Ref<engine::InputField> inputLevel;
  engine::Ref<engine::Object> notiAchievement;

  JSON_FIELDS_BEGIN(UIMap)
  JSON_FIELD(starterPackButton)
  JSON_FIELD(btnEasterDay)
  JSON_FIELD(txtEasterDayTimer)
  JSON_FIELD(btnSetting)
  JSON_FIELD(btnUpgrade)
  JSON_FIELD(btnWorldMap)
  JSON_FIELD(btnEmail)
  JSON_FIELD(btnPlay)
  JSON_FIELD(btnWatchAds)
  JSON_FIELD(btnAchievement)
  JSON_FIELD(btnPlay2)
  JSON_FIELD(emailRedDot)
  JSON_FIELD(txtLevel)
  JSON_FIELD(inputLevel)
  JSON_FIELD(notiAchievement)
  JSON_FIELDS_END

  int nextLevelId = 1;
  engine::RoutineHandle starterPackTicker;
  engine::RoutineHandle easterDayTicker;

  // The typed developer level when it is a whole number from 1 to the
  // hotel's last authored level.
  static std::optional<int> ParseDeveloperLevel(const std::string& text, int totalLevel);

  void UpdateUi();
  // The level-goal popup of the next level, or the buy-lives popup without
  // a life; `nextAction` becomes its hide callback, and runs at once when
  // nothing could open.
  void OnClickBtnPlay(Action nextAction);
  void OnClickBtnPlay2();
  // The upgrade popup of the current hotel; `onHide` runs at once when it cannot open.
  void OnClickBtnUpgrade(Action onHide);
  void OnClickBtnWorldMap();
  void OnClickBtnAchievement();
  void OnClickBtnSetting();
  void OnClickBtnEmail();
  void OnClickBtnEasterDay();
  void OnClickBtnWatchAds();
  void UpdateStarterPackButton();
  void UpdateEasterDayButton();
  void UpdateEmailRedDot();
  // The dot shows exactly while some achievement step can be claimed.
  void CheckShowIconNoti();
  void UpdateMapChangeEvent(const OnMapChangeEvent& e);
  void UpdateEmailRedDotEvent(const EmailUpdateEvent& e);

 protected:
  void OnEnable() override { UpdateUi(); }
  void Start() override;
  void OnDestroy() override;

 private:
  void ClickPlay() { OnClickBtnPlay(nullptr); }
  void ClickUpgrade() { OnClickBtnUpgrade(nullptr); }
  void OnWatchAdsFinished(bool rewarded);
  bool subscribed_ = false;
};
