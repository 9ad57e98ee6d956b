/*
 * Plays a level's tutorial as a cursor over a list of steps: currentStep is the index of the next
 * step to set up, and a trigger has an effect only when that step waits for it. Setting up a step
 * copies it to currentModel, moves the cursor, then applies its bubble, switches, guest,
 * highlights and rooms in that order. Taps come back through AfterTap, which moves on or, on the
 * last step, records the tutorial as done and ends it. The pause flags outlive a single step and
 * are cleared when the tutorial ends or another level is picked.
 */
#include "level/tutorial/tutorial_controller.h"

#include "foundation/data/data_manager.h"
#include "foundation/utils/log_manager.h"
#include "level/characters/player_controller.h"
#include "level/effects/effect_manager.h"
#include "level/floor/customer_manager.h"
#include "level/flow/level_canvas_scaler.h"
#include "level/game_play_manager.h"
#include "level/items/interact_item_manager.h"
#include "level/items/interact_to_move.h"
#include "level/tutorial/get_world_pos.h"
#include "level/ui/hand_ui_controller.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "screens/tutorial/tutorial_manager.h"
#include "screens/tutorial/ui_focus_helper.h"

ENGINE_REGISTER_COMPONENT_AS("TutorialController", GamePlay::TutorialController);

namespace GamePlay {

namespace {

// The centre and half size of an object's rectangle, the half size in the
// overlay canvas's units.
bool SpotOf(const engine::Object* spot, engine::Vector3& center, engine::Vector2& size) {
  // Without an object there is no spot and the caller skips it; an object without a rectangle
  // still counts, as a point of size zero.
  if (!spot) return false;
  const engine::RectTransform* rect = spot->rectTransform();
  if (!rect) {
    center = spot->transform()->position();
    size = {};
    return true;
  }
  // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre.
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  center = (corners[0] + corners[2]) * 0.5f;
  engine::Vector2 low = corners[0].xy();
  engine::Vector2 high = corners[2].xy();
  // Without the overlay or its canvas the size stays in world units.
  if (UIFocusHelper* overlay = UIFocusHelper::Instance())
    if (engine::Canvas* canvas = overlay->FocusLayerFocusLayerCanvas()) {
      low = UIFocusHelper::WordToCanvasPos(canvas, corners[0]);
      high = UIFocusHelper::WordToCanvasPos(canvas, corners[2]);
    }
  // Half the extent on each axis: x from 100 to 180 gives 40. The absolute value keeps a mirrored
  // rectangle's size positive.
  size = {std::abs(high.x - low.x) * 0.5f, std::abs(high.y - low.y) * 0.5f};
  return true;
}

}  // namespace

// Hotel 2, level 5 gives "ltut_h2_lv5". Marks are stored under this text, so another format would
// make finished tutorials count as not done.
std::string TutorialController::DoneKey(int hotel, int level) {
  return "ltut_h" + std::to_string(hotel) + "_lv" + std::to_string(level);
}

bool TutorialController::IsDone(int hotel, int level) {
  return DataManager::Get()->tutorial.GetInt(DoneKey(hotel, level)) != 0;
}

void TutorialController::MarkDone(int hotel, int level) {
  DataManager::Get()->tutorial.SetInt(DoneKey(hotel, level), 1);
}

void TutorialController::Awake() {
  SingletonOnce::Awake();
  // The speech bubble scales with the floor; without a scaler that is 1.
  TutorialManager::SetLevelScaleQuery([] { return std::optional<float>(LevelCanvasScaler::Current()); });
}

void TutorialController::OnEnable() {
  GamePlayManager::onResetLevel->Add(engine::Action<>(this, &TutorialController::OnResetLevel));
  CheckTutorialByLevel();
}

// Disabling cleans up like a level reset, so no delayed step or highlight outlives the enabled
// controller.
void TutorialController::OnDisable() {
  GamePlayManager::onResetLevel->Remove(engine::Action<>(this, &TutorialController::OnResetLevel));
  OnResetLevel();
}

void TutorialController::OnResetLevel() {
  // A step still waiting must not start on the next level; a tutorial left
  // unfinished must not stay over the screens that follow.
  nextStepDelay_.Kill();
  // Just the visuals are taken down below; hasTut and the step state stay as they are until
  // ClearState or FinishTutorial resets them.
  if (!hasTut) return;
  if (UIFocusHelper* overlay = UIFocusHelper::Instance()) overlay->HideForcus();
  if (TutorialManager* bubble = TutorialManager::Instance()) {
    bubble->HideBubble();
    bubble->HideInTutAnim();
  }
}

void TutorialController::CheckTutorialByLevel() {
  const int level = GamePlayManager::currentLevel.get();
  const int hotel = GamePlayManager::currentHotel.get();
  for (const TutGamePlayConfig& config : tutConfigs) {
    if (config.level != level) continue;
    // Leaves the loop for the ClearState below, so a further entry for the same level is not
    // tried.
    if (IsDone(hotel, level)) break;
    // Must come before the assignments, since it resets the same fields.
    ClearState();
    hasTut = true;
    currentTutConfig = config;
    maxStep = static_cast<int>(config.tutModels.size());
    // Kept apart from the current level and hotel so that AfterTap marks the tutorial that was
    // picked here.
    level_ = level;
    hotel_ = hotel;
    return;
  }
  // What an earlier level left unfinished does not carry over.
  ClearState();
}

void TutorialController::ClearState() {
  nextStepDelay_.Kill();
  hasTut = false;
  currentTutConfig.reset();
  currentModel.reset();
  currentStep = maxStep = 0;
  pauseGame = pauseCreatCus = pauseTopBarTime = pauseCusTimer = false;
}

bool TutorialController::NextStepIs(std::initializer_list<ActiveByTrigger> triggers) const {
  // The bound check protects the index below: after the last of 3 steps currentStep is 3 and no
  // trigger matches any more. An empty step list never matches at all.
  if (!hasTut || !currentTutConfig || currentStep >= maxStep) return false;
  const ActiveByTrigger next = currentTutConfig->tutModels[currentStep].trigger;
  for (ActiveByTrigger t : triggers)
    if (t == next) return true;
  return false;
}

void TutorialController::Trigger(ActiveByTrigger trigger) {
  // A trigger that comes too early is dropped, not remembered for a later step.
  if (!NextStepIs({trigger})) return;
  currentModel = currentTutConfig->tutModels[currentStep];
  SetUpStep();
}

void TutorialController::SetUpStep() {
  if (!currentModel) return;
  const TutModel step = *currentModel;  // a step set up from inside may replace it
  // The cursor moves before any effect, so a trigger raised by the calls below is compared with
  // the following step and cannot set this one up twice. ShowFocus also relies on it to recognise
  // the last step.
  ++currentStep;
  // Old highlights go first, because ShowFocus adds to the overlay.
  if (UIFocusHelper* overlay = UIFocusHelper::Instance()) overlay->HideForcus();
  if (TutorialManager* bubble = TutorialManager::Instance()) {
    if (step.isShowBubble)
      bubble->ShowBubble(step.bubbleData);
    else
      bubble->HideBubble();
    if (step.hideTipInTut)
      bubble->HideInTutAnim();
    else
      bubble->ShowInTutAnim();
  }
  ApplySwitches(step);
  if (step.overridePlayerData)
    if (PlayerController* player = PlayerController::Instance()) player->SetMainCharTut(step.mainCharInfor);
  if (step.createOneCus) {
    if (step.overrideCusOrderIndex == -1) {
      if (GamePlayManager* level = GamePlayManager::Instance()) level->InitCus();
    } else if (CustomerManager* guests = CustomerManager::Instance()) {
      guests->CreateCusTut(step.cusInfor, step.overrideCusOrderIndex);
    }
  }
  ShowFocus(step);
  OverrideRooms(step);
  // Comes last, so the delay towards the next step starts once this one is set up.
  CheckAutoNextStep();
}

// Ignore keeps what earlier steps set: a pause from step 1 holds through step 2 unless that step
// says False.
void TutorialController::ApplySwitches(const TutModel& step) {
  GamePlayManager* level = GamePlayManager::Instance();
  // The flag changes before the level is called, so IsPauseGame already gives the new answer
  // during that call.
  if (step.pauseGame == StatusCare::True) {
    pauseGame = true;
    if (level) level->PauseGame(false);
  } else if (step.pauseGame == StatusCare::False) {
    pauseGame = false;
    if (level) level->UnPause();
  }
  if (step.pauseCreateCus != StatusCare::Ignore) pauseCreatCus = step.pauseCreateCus == StatusCare::True;
  if (step.pauseTopBarTime != StatusCare::Ignore) pauseTopBarTime = step.pauseTopBarTime == StatusCare::True;
  // The notice goes out on every True, even when the timers were already paused; the flag serves
  // those who ask later.
  if (step.pauseCusTimer == StatusCare::True) {
    pauseCusTimer = true;
    onPauseTimeCus->Invoke();
  } else if (step.pauseCusTimer == StatusCare::False) {
    pauseCusTimer = false;
    onUnPauseTimeCus->Invoke();
  }
  if (step.usingGenieWhenStart && level) level->UsingGenie();
}

void TutorialController::ShowFocus(const TutModel& step) {
  UIFocusHelper* overlay = UIFocusHelper::Instance();
  if (!overlay) return;
  engine::Ref<TutorialController> self(this);
  // Fixed now and captured by value, because currentStep may have moved on by the time of the tap.
  // In a tutorial of 3 steps it is true when the third is set up.
  const bool last = currentStep == maxStep;
  UIFocusHelper::FocusAction background;
  if (step.allowTapOutside)
    background = [self, last] {
      if (TutorialController* tut = self.get()) tut->AfterTap(last);
    };
  // A step without spots still puts up one empty focus of no size or image, which carries the
  // tap-outside action. Only here does showBgBlur have an effect.
  if (step.focusDatas.empty()) {
    overlay->AddOneFocus(UIFocusType::Circle1, {}, {}, false, UIFocusHandAnim::NONE, background, nullptr, nullptr,
                         nullptr, UIFocusHandDirection::BOTTOM_LEFT, 0);
    if (!step.showBgBlur) overlay->HideBlur();
    return;
  }
  for (size_t i = 0; i < step.focusDatas.size() && i < 2; ++i) {
    const FocusData focus = step.focusDatas[i];
    const engine::Object* spot =
        focus.focusByName.empty() ? focus.objectFocus.get() : FindObjectWithNameCode(focus.focusByName);
    engine::Vector3 center;
    engine::Vector2 size;
    if (!SpotOf(spot, center, size)) {
      // A spot that is not on the floor is skipped, not shown at the corner.
      LogManager::LogError("Tutorial: no spot '" + focus.focusByName + "' for step " + std::to_string(currentStep));
      continue;
    }
    // Holds its own copy of focus, since the step it came from is a local of SetUpStep and gone
    // when the tap arrives. The weak self covers a controller destroyed in between.
    UIFocusHelper::FocusAction onFocus = [self, focus, last] {
      TutorialController* tut = self.get();
      if (!tut) return;
      // The action runs while the tapped step's state is still in force; AfterTap may replace or
      // clear it.
      tut->PerformFocusAction(focus);
      tut->AfterTap(last);
    };
    overlay->AddOneFocus(focus.handType, center, size, focus.isShowImage, focus.handAnim, i == 0 ? background : nullptr,
                         onFocus, nullptr, nullptr, focus.handDirection, 0);
  }
}

void TutorialController::AfterTap(bool lastStep) {
  // Does nothing on the last step, where the cursor already stands at maxStep.
  CheckToNextStep();
  if (!lastStep) return;
  // Marked here and not in FinishTutorial, so a tutorial cut short by OnChooseServer gets no done
  // mark.
  MarkDone(hotel_, level_);
  FinishTutorial();
}

void TutorialController::PerformFocusAction(const FocusData& focus) {
  GamePlayManager* level = GamePlayManager::Instance();
  InteractItemManager* items = InteractItemManager::Instance();
  switch (focus.action) {
    case ActionFocus::ActionByItem:
      if (!items) return;
      // The target selects whose action at posId runs; other targets do nothing.
      if (focus.target == TargetItem::Customer) items->GetActionCusByPosId(focus.posId);
      if (focus.target == TargetItem::MainChar) items->GetActionMainCharByPosIdTut(focus.posId);
      if (focus.target == TargetItem::Receptionist) items->GetActionReceptionByPosIdTut(focus.posId);
      return;
    case ActionFocus::TrashHandRight:
      if (HandUiController* hands = HandUiController::Instance()) hands->OnClickBtnHandRight();
      return;
    case ActionFocus::UsingRocket:
      // The tutorial's boosters are free.
      if (EffectManager* effects = EffectManager::Instance()) effects->CreatAnimUsingMusic();
      if (level) level->UsingRocket();
      return;
    case ActionFocus::UsingGenie:
      if (level) level->UsingGenie();
      return;
    case ActionFocus::None:
      return;
  }
}

void TutorialController::OverrideRooms(const TutModel& step) {
  InteractItemManager* items = InteractItemManager::Instance();
  if (!items) return;
  for (const OverrideRoomData& entry : step.roomOverrides) {
    InteractToMove* room =
        items->GetItemWithPosIdAndNameCode(entry.roomInfor.roomName.value_or(""), entry.roomInfor.roomPositionId);
    if (!room) continue;
    if (!entry.roomAnim.empty()) room->RunAnim(entry.roomAnim);
    // Written for every room found. The field defaults to Free, so an entry meant just for the
    // animation also sets the room to Free.
    room->status = entry.roomStatus;
  }
}

void TutorialController::CheckAutoNextStep() {
  // The delay belongs to the step just set up, not to the waiting one: delayTimeNextStep 2 on step
  // 1 brings a DelayTut step 2 up after 2.
  if (!NextStepIs({ActiveByTrigger::DelayTut})) return;
  nextStepDelay_.Kill();
  engine::Ref<TutorialController> self(this);
  // Tutorial delays run on real time: a paused level does not hold them.
  nextStepDelay_ = engine::Tweens::DelayedCall(
      this, currentModel ? currentModel->delayTimeNextStep : 0,
      [self] {
        TutorialController* tut = self.get();
        // Checked again on firing, because the tutorial may have ended or moved on during the
        // wait.
        if (!tut || !tut->NextStepIs({ActiveByTrigger::DelayTut})) return;
        tut->currentModel = tut->currentTutConfig->tutModels[tut->currentStep];
        tut->SetUpStep();
      },
      true);
}

void TutorialController::CheckToNextStep() {
  // Both tap triggers are treated alike: a tap on a spot also starts a step that waits for a tap
  // beside it, and the reverse.
  if (!NextStepIs({ActiveByTrigger::OnClickFocus, ActiveByTrigger::OnClickBgOutSide})) return;
  currentModel = currentTutConfig->tutModels[currentStep];
  SetUpStep();
}

void TutorialController::FinishTutorial() {
  // Read first, because currentModel is reset further down.
  const bool callCusOut = currentModel && currentModel->callCusOut == StatusCare::True;
  nextStepDelay_.Kill();
  // Cleared before the level calls below, so triggers they raise find no tutorial and start no
  // step.
  hasTut = false;
  pauseGame = pauseCreatCus = pauseTopBarTime = pauseCusTimer = false;
  currentStep = maxStep = 0;
  TutorialManager* bubble = TutorialManager::Instance();
  if (bubble) bubble->HideBubble();
  if (UIFocusHelper* overlay = UIFocusHelper::Instance()) overlay->HideForcus();
  GamePlayManager* level = GamePlayManager::Instance();
  if (level && callCusOut) level->SpawnCustomer();
  if (level) level->UnPause();
  currentTutConfig.reset();
  currentModel.reset();
  // Sent whether or not the timers were paused, after pauseCusTimer is already false.
  onUnPauseTimeCus->Invoke();
  if (bubble) bubble->HideInTutAnim();
}

void TutorialController::OnChooseServer() {
  if (hasTut) FinishTutorial();
}

// The scripted guest is the one of the step set up last, so its overrides end with the next step.
// The pointer leads into currentModel and is valid only until that changes.
const TutModel* TutorialController::ScriptedGuestStep() const {
  if (!hasTut || !currentModel || currentModel->overrideCusOrderIndex == -1) return nullptr;
  return &*currentModel;
}

bool TutorialController::IsOverrideTimeDelayCallOrder(int& seconds) const {
  seconds = 0;
  const TutModel* step = ScriptedGuestStep();
  // -1 means no override, while 0 is a real one: order at once. The output is 0 whenever the
  // result is false.
  if (!step || step->cusInfor.timeDelayCallOrder == -1) return false;
  seconds = step->cusInfor.timeDelayCallOrder;
  return true;
}

bool TutorialController::IsOverrideStatusCus(BubbleStatus& bubbleStatus) const {
  bubbleStatus = BubbleStatus::None;
  const TutModel* step = ScriptedGuestStep();
  // None stands for no override, so a step cannot script that state.
  if (!step || step->cusInfor.bubbleStatus == BubbleStatus::None) return false;
  bubbleStatus = step->cusInfor.bubbleStatus;
  return true;
}

engine::Object* TutorialController::FindObjectWithNameCode(const std::string& nameCode) {
  for (GetWorldPos* marker : engine::FindObjectsOfType<GetWorldPos>())
    if (marker->nameCode == nameCode) return marker->gameObject();
  // SpotOf turns this into a skipped spot with a logged error.
  return nullptr;
}

}  // namespace GamePlay
