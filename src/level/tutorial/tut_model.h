#pragma once

#include <optional>
#include <string>
#include <vector>

#include "level/floor/cus_start_infor.h"
#include "level/floor/room_infor.h"
#include "level/items/item_status.h"
#include "platform/engine/engine.h"
#include "platform/json/enum_names.h"
#include "platform/json/record.h"
#include "screens/tutorial/bubble_tut_data.h"
#include "screens/tutorial/ui_focus_types.h"

namespace GamePlay {

// What starts a tutorial step.
enum class ActiveByTrigger {
  StartGame = 0,
  FoodBubbleShow = 1,
  OnClickFocus = 2,
  OnClickBgOutSide = 3,
  MainCharFinishAction = 4,
  OnSetUpLevel = 5,
  DelayTut = 6,
  OnCusFinishHappy = 7,
  ReceptionFinishAction = 8,
};

// A level switch of a step: left alone, set or cleared.
enum class StatusCare { Ignore = 0, True = 1, False = 2 };

// What a tap on a highlighted spot performs.
enum class ActionFocus { None = 0, ActionByItem = 1, TrashHandRight = 2, UsingRocket = 3, UsingGenie = 4 };

}  // namespace GamePlay

JSON_ENUM_NAMES(GamePlay::ActiveByTrigger, "StartGame", "FoodBubbleShow", "OnClickFocus", "OnClickBgOutSide",
                "MainCharFinishAction", "OnSetUpLevel", "DelayTut", "OnCusFinishHappy", "ReceptionFinishAction")
JSON_ENUM_NAMES(GamePlay::StatusCare, "Ignore", "True", "False")
JSON_ENUM_NAMES(GamePlay::ActionFocus, "None", "ActionByItem", "TrashHandRight", "UsingRocket", "UsingGenie")

namespace GamePlay {

// One highlighted spot: where (an object, or a named marker) and what a tap on it does.
struct FocusData {
  engine::Ref<engine::Object> objectFocus;
  TargetItem target = TargetItem::None;
  ActionFocus action = ActionFocus::None;
  std::string focusByName;  // a GetWorldPos marker's name code; wins over objectFocus
  int posId = -1;
  UIFocusType handType = UIFocusType::Circle1;
  UIFocusHandAnim handAnim = UIFocusHandAnim::CLICK;
  UIFocusHandDirection handDirection = UIFocusHandDirection::BOTTOM_RIGHT;
  bool isShowImage = true;

  JSON_FIELDS_BEGIN(FocusData)
  JSON_FIELD(objectFocus)
  JSON_FIELD(target)
  JSON_FIELD(action)
  JSON_FIELD(focusByName)
  JSON_FIELD(posId)
  JSON_FIELD(handType)
  JSON_FIELD(handAnim)
  JSON_FIELD(handDirection)
  JSON_FIELD(isShowImage)
  JSON_FIELDS_END
};

// Where the main character stands when a step places it, and what it holds.
struct MainCharStartInfor {
  int startIndex = -1;
  std::string nameCodeHand1;
  std::string nameCodeHand2;

  JSON_FIELDS_BEGIN(MainCharStartInfor)
  JSON_FIELD(startIndex)
  JSON_FIELD(nameCodeHand1)
  JSON_FIELD(nameCodeHand2)
  JSON_FIELDS_END
};

// A room a step changes when it starts.
struct OverrideRoomData {
  RoomInfor roomInfor;
  std::string roomAnim;  // empty: the look stays
  ItemStatus roomStatus = ItemStatus::Free;

  JSON_FIELDS_BEGIN(OverrideRoomData)
  JSON_FIELD(roomInfor)
  JSON_FIELD(roomAnim)
  JSON_FIELD(roomStatus)
  JSON_FIELDS_END
};

// One tutorial step.
struct TutModel {
  ActiveByTrigger trigger = ActiveByTrigger::StartGame;
  StatusCare pauseCreateCus = StatusCare::Ignore;
  StatusCare pauseGame = StatusCare::Ignore;
  StatusCare pauseCusTimer = StatusCare::Ignore;
  StatusCare pauseTopBarTime = StatusCare::Ignore;
  StatusCare callCusOut = StatusCare::Ignore;  // True on the last step: guests come at the finish
  bool showBgBlur = true;
  bool hideTipInTut = false;
  float delayTimeNextStep = 0;  // before a following DelayTut step
  bool usingGenieWhenStart = false;
  bool createOneCus = false;
  int overrideCusOrderIndex = -1;  // -1: an ordinary guest; else the level's tut_orders index
  bool setupCusInfor = false;
  CusStartInfor cusInfor;
  bool overridePlayerData = false;
  MainCharStartInfor mainCharInfor;
  bool allowTapOutside = false;
  bool isShowBubble = false;
  BubbleTutData bubbleData;
  std::vector<OverrideRoomData> roomOverrides;
  std::vector<FocusData> focusDatas;  // the first two are shown

  JSON_FIELDS_BEGIN(TutModel)
  JSON_FIELD(trigger)
  JSON_FIELD(pauseCreateCus)
  JSON_FIELD(pauseGame)
  JSON_FIELD(pauseCusTimer)
  JSON_FIELD(pauseTopBarTime)
  JSON_FIELD(callCusOut)
  JSON_FIELD(showBgBlur)
  JSON_FIELD(hideTipInTut)
  JSON_FIELD(delayTimeNextStep)
  JSON_FIELD(usingGenieWhenStart)
  JSON_FIELD(createOneCus)
  JSON_FIELD(overrideCusOrderIndex)
  JSON_FIELD(setupCusInfor)
  JSON_FIELD(cusInfor)
  JSON_FIELD(overridePlayerData)
  JSON_FIELD(mainCharInfor)
  JSON_FIELD(allowTapOutside)
  JSON_FIELD(isShowBubble)
  JSON_FIELD(bubbleData)
  JSON_FIELD(roomOverrides)
  JSON_FIELD(focusDatas)
  JSON_FIELDS_END
};

// The tutorial of one level of the floor.
struct TutGamePlayConfig {
  int level = 0;
  std::vector<TutModel> tutModels;

  JSON_FIELDS_BEGIN(TutGamePlayConfig)
  JSON_FIELD(level)
  JSON_FIELD(tutModels)
  JSON_FIELDS_END
};

}  // namespace GamePlay
