#pragma once

#include <functional>

#include "foundation/singleton/singleton_once.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/json/record.h"

class UIMap;
class WorldMapController;

// The controller of the "Map" scene: on entry it settles the current hotel,
// loads its map background, atlases and level records, makes the map
// screen and the top bar, and 0.2 s later runs the chain of automatic
// popups. It also changes the hotel for the hotel list.
//
// The chain: each step takes the rest of the chain and returns an action
// that acts when its condition holds and hands the rest to the popup it
// opens (as its hide callback), or runs the rest at once. A step whose
// popup cannot open runs the rest at once; a step run after the scene is
// gone (a popup outlives it) does nothing.
class MapController : public SingletonOnce<MapController> {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::Object> uiMapCanvas;
  engine::Ref<WorldMapController> worldMapController;

  JSON_FIELDS_BEGIN(MapController)
  JSON_FIELD(uiMapCanvas)
  JSON_FIELD(worldMapController)
  JSON_FIELDS_END

  static constexpr const char* kUIMapPath = "Prefabs/UI/Map/UIMap";

  engine::Ref<UIMap> uiMap;
  bool isShowUpgrade = false;  // the upgrade suggestion opened during this visit

  // On the first visit of a run the newest playable hotel becomes current;
  // then the current hotel's background, atlases and level records load.
  void InitCurrentHotel();
  void LoadUIMap();
  // Builds the whole chain and runs it from the daily bonus on.
  void CanAutoPopupList();
  // The hotel list's choice (the current hotel changes nothing).
  void OnChooseHotel(int hotelId, int regionId);
  // The short chain after a hotel change, unless a popup is open.
  void OnMapChangeEvent();

  Action CanAutoPopDailyBonus(Action nextAction);
  Action CanAutoPopupStarterPack(Action nextAction);
  Action CanAutoPopupCompletedHotel(Action nextAction);
  Action CanAutoPopupRewardNewHotel(Action nextAction);
  Action CanAutoPopTutorial(Action nextAction);
  Action CanAutoPopRate(Action nextAction);
  Action CanAutoPopUpgradeClaim(Action nextAction);
  Action CanAutoUpgradeByWinLose(Action nextAction);
  Action CanAutoPopLevelGoal(Action nextAction);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Init();
  // `body` with the rest of the chain, only while this scene's controller exists.
  Action Step(void (MapController::*body)(const Action& next), Action next);
  void DailyBonus(const Action& next);
  void StarterPack(const Action& next);
  void CompletedHotel(const Action& next);
  void RewardNewHotel(const Action& next);
  void Tutorial(const Action& next);
  void Rate(const Action& next);
  void UpgradeClaim(const Action& next);
  void UpgradeByWinLose(const Action& next);
  void LevelGoal(const Action& next);
};
