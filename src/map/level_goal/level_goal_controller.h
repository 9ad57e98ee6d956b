#pragma once

#include "level/data/level_data.h"
#include "map/level_goal/booster_controller.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/popups/ui_popup.h"

// The level-goal popup ("Prefabs/UI/Map/UILevelGoal"): the level about to
// be played, its goal and forbidden misses, and the boosters for it. Play
// enters the level and spends the chosen boosters (free under the
// level-goal tutorials); closing it undoes the choice.
class LevelGoalController : public UIPopup {
 public:
  // The popup made last, while it exists (the map tutorials press its buttons).
  static inline engine::Ref<LevelGoalController> Instance;

  engine::Ref<BoosterController> boosterCtrl;
  engine::Ref<engine::Button> btnPlay;
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Text> txtGoal;
  engine::Ref<engine::Image> levelGoalIcon;
  engine::Ref<engine::Object> levelGoalType;
  engine::Ref<engine::Object> noTrash;
  engine::Ref<engine::Object> noAngry;  // left as the template has it
  engine::Ref<engine::Object> noMissKey;
  engine::Ref<engine::Object> noMissOrder;

  JSON_FIELDS_BEGIN(LevelGoalController)
  JSON_BASE(UIPopup)
  JSON_FIELD(boosterCtrl)
  JSON_FIELD(btnPlay)
  JSON_FIELD(txtTitle)
  JSON_FIELD(txtGoal)
  JSON_FIELD(levelGoalIcon)
  JSON_FIELD(levelGoalType)
  JSON_FIELD(noTrash)
  JSON_FIELD(noAngry)
  JSON_FIELD(noMissKey)
  JSON_FIELD(noMissOrder)
  JSON_FIELDS_END

  int levelId = 1;
  GamePlay::LevelData levelData;
  bool tutBoost = false;  // the chosen boosters of this start are free

  // The save keys of the level-goal tutorials whose levels start with free boosters.
  static bool IsFreeBoosterTutorial(const std::string& saveKey);

  void Init(const GamePlay::LevelData& data, int level);
  void CheckTutorial();
  void OnClickBtnPlay();
  void OnClickBtnClose() override;
  void OnClickBtnOutSide() override;
  void InitEvents() override;

 protected:
  void Awake() override;

 private:
  void Quit(bool outside);
};
