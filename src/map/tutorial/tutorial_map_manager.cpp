/*
 * Runs the map tutorials, which are table rows whose steps show a focus hole and a speech bubble.
 * IsTutorialTrigger picks a row, or a caller sets one directly, and StartTutorial enters
 * OnBeginStep. Taps and automatic steps lead back into OnBeginStep until the steps run out and
 * EndTutorial saves and clears. One step is live at a time: its callbacks share a flag with the
 * manager, and once that is set they do nothing.
 */
#include "map/tutorial/tutorial_map_manager.h"

#include <vector>

#include "foundation/data/data_manager.h"
#include "foundation/tables/table_manager.h"
#include "foundation/utils/behaviour_extensions.h"
#include "foundation/utils/game_utils_misc.h"
#include "map/map_controller.h"
#include "map/tutorial/tutorial_get_position.h"
#include "platform/core/log.h"
#include "platform/templates/component_registry.h"
#include "screens/tutorial/tutorial_manager.h"
#include "screens/tutorial/ui_focus_helper.h"
#include "screens/ui_utils/ui_utils_helpers.h"

ENGINE_REGISTER_COMPONENT(TutorialMapManager);

namespace {

// The upgrade tutorials teach buying an item's first level; once it is
// bought they have nothing to show.
bool UpgradeStillToTeach(const TutorialData& row, int hotelId) {
  if (row.location != static_cast<int>(TUTORIAL_LOCATION::MAP)) return true;
  const std::string key = row.save_key.value_or("");
  int itemId = 0;
  if (key == "mtut_upgrade") itemId = 1;
  if (key == "mtut_lv8") itemId = 6;
  // Zero means the key is not one of the two upgrade tutorials, so nothing holds it back.
  if (itemId == 0) return true;
  // Level 1 still passes and level 2 does not.
  return DataManager::Get()->GetDataHotel(hotelId)->upgrade.GetModel(itemId)->level < 2;
}

}  // namespace

// A true result also stores the row that StartTutorial will run, so this is more than a query. A
// levelShow of -1 stands for the hotel's current level.
bool TutorialMapManager::IsTutorialTrigger(TUTORIAL_LOCATION location, int levelShow, int hotelId) {
  if (levelShow == -1) levelShow = DataManager::Get()->GetHotelLevel(hotelId);
  const auto& table = TableManager::Instance()->tableTutorialMap;
  if (!table) return false;
  for (const TutorialData& row : table->configs) {
    if (row.location != static_cast<int>(location) || row.hotel_id != hotelId || row.level_show != levelShow) continue;
    // Finished tutorials are passed over, so a later row for the same hotel and level still gets
    // its turn; the first row that fits wins.
    if (DataManager::Get()->tutorial.GetInt(row.save_key.value_or("")) != 0) continue;
    if (!UpgradeStillToTeach(row, hotelId)) continue;
    tutorialMapData = row;
    return true;
  }
  return false;
}

// Starting the same key again resumes: with currentStepIdx at 2 it goes on with the third step,
// while another key begins at 0.
void TutorialMapManager::StartTutorial(std::function<void()>) {
  if (!tutorialMapData) return;
  const std::string key = tutorialMapData->save_key.value_or("");
  if (key != countedKey_) {
    // The step index belongs to the tutorial that was running.
    RetireStep();
    currentStepIdx = 0;
    countedKey_ = key;
  }
  OnBeginStep();
}

void TutorialMapManager::OnBeginStep() {
  if (!tutorialMapData) return;
  static const std::vector<TutorialStep> kNoSteps;
  const std::vector<TutorialStep>& steps = tutorialMapData->steps ? *tutorialMapData->steps : kNoSteps;
  // The old step is retired before anything else, so its late taps and its delayed show cannot act
  // on the new one.
  RetireStep();
  // With three steps the index runs 0, 1, 2, and the call that finds it at 3 ends the tutorial. A
  // row without steps ends at once.
  if (currentStepIdx < 0 || currentStepIdx >= static_cast<int>(steps.size())) {
    EndTutorial();
    return;
  }
  const TutorialStep step = steps[currentStepIdx];
  currentStep = step;
  // Advanced before the step is shown, because an automatic step calls OnBeginStep again from
  // within this call.
  ++currentStepIdx;

  // The step moves on once, whichever tap or timer comes first: a second tap
  // on a hole still shown while the next step waits does nothing.
  auto passed = std::make_shared<bool>(false);
  stepPassed_ = passed;
  engine::Ref<TutorialMapManager> self(this);
  std::function<void()> action = GetActionStep(step.action_name.value_or(""));
  std::function<void()> next = [self, passed, action] {
    if (*passed) return;
    *passed = true;
    // The action runs before the next step begins, since that step may focus something on the
    // screen the action opens. The manager is looked up again afterwards in case the action
    // removed it.
    if (action) action();
    if (TutorialMapManager* m = self.get()) m->OnBeginStep();
  };
  std::function<void()> background;
  if (step.allow_tap_bg == 1) {
    // A background tap moves on without running the step's action; when it is not allowed, the
    // callback stays empty.
    background = [self, passed] {
      if (*passed) return;
      *passed = true;
      if (TutorialMapManager* m = self.get()) m->OnBeginStep();
    };
  }
  auto showThenMaybeNext = [self, passed, step, background, next] {
    TutorialMapManager* m = self.get();
    if (!m || *passed) return;
    m->ShowStep(step, background, next);
    // An automatic step moves on right after it is shown, and its action is not run.
    if (step.auto_next_step != 1) return;
    *passed = true;
    m->OnBeginStep();
  };
  if (step.delay_show > 0) {
    pendingShow_ = BehaviourExtensions::InvokeSafe(
        this,
        [self, showThenMaybeNext] {
          if (TutorialMapManager* m = self.get()) m->pendingShow_ = {};  // running now: nothing to stop
          showThenMaybeNext();
        },
        step.delay_show);
    return;
  }
  showThenMaybeNext();
}

void TutorialMapManager::ShowStep(const TutorialStep& step, std::function<void()> background,
                                  std::function<void()> next) {
  // Stays at the origin when the step names no object or none is found.
  engine::Vector3 center{};
  const std::string name = step.obj_focus.value_or("");
  if (!name.empty())
    if (TutorialGetPosition* anchor = GetFocusObject(name)) center = anchor->GetWorldPos();
  if (UIFocusHelper* focus = UIFocusHelper::Instance()) {
    // Remembered so that OnDestroy clears the overlay only if this manager has used it.
    overlayShown_ = true;
    // A double tap is one tap to the player: it runs the step's action too.
    focus->AddOneFocus(
        UIFocusType::Circle1, center, {static_cast<float>(step.w_focus), static_cast<float>(step.h_focus)},
        step.is_circle == 1, step.is_hand == 1 ? UIFocusHandAnim::CLICK : UIFocusHandAnim::NONE, std::move(background),
        next, next, nullptr, static_cast<UIFocusHandDirection>(step.hand_dir), static_cast<float>(step.delay_focus));
    if (step.show_blur == 0) UIUtils::SetAlpha(focus->_coverImage.get(), 0);
  }
  TutorialManager* bubble = TutorialManager::Instance();
  if (!bubble) return;
  // A step without a bubble has to hide the one left by the step before.
  if (step.show_bubble != 1) {
    bubble->HideBubble();
    return;
  }
  BubbleTutData data;
  const bool ipad = step.use_ipad_pos == 1 && GameUtils::IsScreenIpad();
  data.bubbleLocalPos = ipad ? engine::Vector3{step.pos_bubbleX_ipad, step.pos_bubbleY_ipad, 0}
                             : engine::Vector3{step.pos_bubbleX, step.pos_bubbleY, 0};
  data.keyContent = step.key_multi.value_or("");
  data.faceType = static_cast<FaceType>(step.face_type);
  data.isShowTap = step.show_tap == 1;
  bubble->ShowBubble(data);
}

// The finished key is saved as 1, which makes IsTutorialTrigger skip it from then on.
void TutorialMapManager::EndTutorial() {
  engine::Log::Error("EndTutorial");
  RetireStep();
  bool rerunChain = false;
  if (tutorialMapData) {
    const std::string key = tutorialMapData->save_key.value_or("");
    if (!key.empty()) DataManager::Get()->tutorial.SetInt(key, 1);
    rerunChain = tutorialMapData->end_tut_action == 1;
  }
  if (UIFocusHelper* focus = UIFocusHelper::Instance()) focus->HideForcus();
  if (TutorialManager* bubble = TutorialManager::Instance()) bubble->HideBubble();
  overlayShown_ = false;
  currentStepIdx = 0;
  tutorialMapData.reset();
  countedKey_.clear();
  // Comes last because the popup chain may start another tutorial, whose state the resets above
  // would wipe. The wish to rerun was read before the row was dropped.
  if (rerunChain)
    if (MapController* map = MapController::Instance()) map->CanAutoPopupList();
}

TutorialGetPosition* TutorialMapManager::GetFocusObject(const std::string& objecName) {
  for (TutorialGetPosition* anchor : engine::FindObjectsOfType<TutorialGetPosition>())
    if (anchor->objectName == objecName) return anchor;
  return nullptr;
}

// Setting the shared flag disarms callbacks already handed out, which hold their own share of it;
// the reset only lets go of this one. Calling it again with no live step does nothing.
void TutorialMapManager::RetireStep() {
  if (stepPassed_) *stepPassed_ = true;
  stepPassed_.reset();
  if (pendingShow_) StopCoroutine(pendingShow_);
  pendingShow_ = {};
}

// The tutorial is not saved as finished here, so one cut short can be triggered again.
void TutorialMapManager::OnDestroy() {
  RetireStep();
  // The overlay and bubble outlive the scene: an unfinished tutorial must
  // not leave them blocking the next one.
  if (overlayShown_) {
    if (UIFocusHelper* focus = UIFocusHelper::Instance()) focus->HideForcus();
    if (TutorialManager* bubble = TutorialManager::Instance()) bubble->HideBubble();
  }
  SingletonOnce<TutorialMapManager>::OnDestroy();
}
