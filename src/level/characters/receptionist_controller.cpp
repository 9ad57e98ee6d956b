/*
 * Plugs the receptionist into the shared queue worker: the base class calls Dispatch with the head
 * of the queue, which goes to the item manager, and finished actions are reported to the tutorial.
 */
#include "level/characters/receptionist_controller.h"

#include "level/characters/main_char_anim.h"
#include "level/items/interact_item_manager.h"
#include "level/tutorial/tutorial_controller.h"
#include "platform/engine/run_static.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("ReceptionistController", GamePlay::ReceptionistController);

namespace GamePlay {

namespace {
engine::RunStatic<engine::Ref<ReceptionistController>> receptionistInstance;
}

ReceptionistController* ReceptionistController::Instance() { return receptionistInstance->get(); }

void ReceptionistController::OnEnable() {
  receptionistInstance.get() = engine::Ref<ReceptionistController>(this);
  StaffCharacter::OnEnable();
}

void ReceptionistController::Dispatch(int posId) {
  // With no manager to take the place, it is dropped and the receptionist freed; otherwise the
  // status would stay Working and the queue would stand still.
  if (InteractItemManager* items = InteractItemManager::Instance())
    items->GetActionReceptionByPosId(posId);
  else
    ReleaseAction();
}

void ReceptionistController::PlayAnimWin() { SetAnimation(MainCharAnim::Win, true); }
void ReceptionistController::PlayAnimLose() { SetAnimation(MainCharAnim::Lose, false); }

void ReceptionistController::TellTutorialActionDone() {
  if (TutorialController* tutorial = TutorialController::Instance()) tutorial->OnReceptionFinishActionEvent();
}

}  // namespace GamePlay
