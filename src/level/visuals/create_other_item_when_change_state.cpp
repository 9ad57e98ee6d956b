/*
 * Runs a production loop that fills a tray. DoWorking moves the object to the next state of its
 * flow and starts the timer; when the time is up, HandleFinish shows one more slot, moves the
 * state on again and begins another round while there is room. The state name comes from the
 * CollectionItem or, without one, from the SkeletonAnimator, and decides the next step. isWorking
 * keeps rounds from overlapping.
 */
#include "level/visuals/create_other_item_when_change_state.h"

#include "level/game_play_manager.h"
#include "map/upgrade/upgrade_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/audio/audio_manager.h"

ENGINE_REGISTER_COMPONENT_AS("CreateOtherItemWhenChangeState", GamePlay::CreateOtherItemWhenChangeState);

namespace GamePlay {

void CreateOtherItemWhenChangeState::OnEnable() {
  // References already set are kept; only empty ones are looked up on this object.
  if (!collection) collection = engine::Ref<CollectionItem>(GetComponent<CollectionItem>());
  if (!skeletonAnimator) skeletonAnimator = engine::Ref<SkeletonAnimator>(GetComponent<SkeletonAnimator>());
  if (!timer) timer = engine::Ref<ShowFoodTimer>(GetComponent<ShowFoodTimer>());
  if (!stateFlow) stateFlow = engine::Ref<StateFlow>(GetComponent<StateFlow>());
  if (!resourceFile) resourceFile = engine::Ref<ResourceFile>(GetComponent<ResourceFile>());
  const ResourceFile* resource = resourceFile.get();
  upgData = UpgradeManager::GetUpgradeData(resource ? resource->upgradeByConfigName.value_or("") : "", -1);
  GamePlayManager::onUsingGenie->Add(engine::Action<>(this, &CreateOtherItemWhenChangeState::OnUsingGenie));
  GamePlayManager::onStartLevel->Add(engine::Action<>(this, &CreateOtherItemWhenChangeState::OnStartLevel));
  GamePlayManager::onGamePause->Add(engine::Action<>(this, &CreateOtherItemWhenChangeState::OnPauseGame));
  GamePlayManager::onUnPause->Add(engine::Action<>(this, &CreateOtherItemWhenChangeState::OnUnPause));
}

void CreateOtherItemWhenChangeState::OnDisable() {
  GamePlayManager::onUsingGenie->Remove(engine::Action<>(this, &CreateOtherItemWhenChangeState::OnUsingGenie));
  GamePlayManager::onStartLevel->Remove(engine::Action<>(this, &CreateOtherItemWhenChangeState::OnStartLevel));
  GamePlayManager::onGamePause->Remove(engine::Action<>(this, &CreateOtherItemWhenChangeState::OnPauseGame));
  GamePlayManager::onUnPause->Remove(engine::Action<>(this, &CreateOtherItemWhenChangeState::OnUnPause));
}

void CreateOtherItemWhenChangeState::OnStartLevel() { SetUpWhenStart(); }

void CreateOtherItemWhenChangeState::SetUpWhenStart() {
  // DoWorking returns at once while the flag is set, so one left from an earlier round would block
  // the new start.
  isWorking = false;
  const ResourceFile* resource = resourceFile.get();
  if (activeWhenStart && resource && resource->ItemIsUnlock()) DoWorking();
}

// Looks up the step that follows the current state. A round asks twice: if the flow leads from A
// to B and from B to A, DoWorking goes to B and HandleFinish back to A.
std::string CreateOtherItemWhenChangeState::NextState() const {
  const StateFlow* flow = stateFlow.get();
  if (!flow) return "";
  std::string current;
  if (const CollectionItem* states = collection.get())
    current = states->GetCurrentAnim();
  else if (const SkeletonAnimator* animator = skeletonAnimator.get())
    current = animator->GetCurrentAnim();
  const FlowData* next = flow->GetFlowData(current);
  return next ? next->animTo : "";
}

void CreateOtherItemWhenChangeState::DoWorking() {
  if (isWorking) return;
  isWorking = true;
  const std::string next = NextState();
  ShowFoodTimer* clock = timer.get();
  const float t = clock ? clock->GetTimePlay() : 0;
  // Without a state to go to it stays marked working and never produces.
  if (next.empty()) return;
  if (CollectionItem* states = collection.get())
    states->SetAnim(next);
  else if (SkeletonAnimator* animator = skeletonAnimator.get())
    animator->PlayAnim(next, t);
  else
    return;
  if (!clock) return;
  engine::Ref<CreateOtherItemWhenChangeState> self(this);
  clock->Play(t, [self] {
    // The object may be gone when the timer ends, so the Ref is tested before use.
    if (CreateOtherItemWhenChangeState* producer = self.get()) producer->HandleFinish();
  });
}

void CreateOtherItemWhenChangeState::HandleFinish() {
  CreateItemTarget();
  const std::string next = NextState();
  if (!next.empty()) {
    if (CollectionItem* states = collection.get())
      states->SetAnim(next);
    else if (SkeletonAnimator* animator = skeletonAnimator.get())
      animator->SetAnim(next);
  }
  // Must be cleared before DoWorking, which would otherwise refuse the next round. The room test
  // comes after CreateItemTarget, so it counts the new item.
  isWorking = false;
  if (CheckMaxItemCanCreat()) DoWorking();
  AudioManager::Instance()->PlayAudio("Cook_Done");
}

void CreateOtherItemWhenChangeState::CreateItemTarget() {
  engine::Object* tray = target.get();
  if (!tray) return;
  // Shows the first hidden slot among the first Quantity() children. With a quantity of 3 and
  // slots 0 and 1 shown, slot 2 appears; with all three shown nothing changes.
  for (size_t i = 0; i < static_cast<size_t>(Quantity()) && i < tray->childCount(); ++i) {
    engine::Object* slot = tray->GetChild(i);
    if (slot->activeSelf()) continue;
    slot->SetActive(true);
    return;
  }
}

bool CreateOtherItemWhenChangeState::CheckMaxItemCanCreat() const {
  const engine::Object* tray = target.get();
  if (!tray) return false;
  int shown = 0;
  // The last child is left out of the count. With 4 children and a quantity of 3, two shown slots
  // mean room and three mean full. Adding 1 to i, instead of taking 1 from the unsigned count,
  // keeps an empty tray from wrapping round.
  for (size_t i = 0; i + 1 < tray->childCount(); ++i)
    if (tray->GetChild(i)->activeSelf()) ++shown;
  return shown < Quantity();
}

void CreateOtherItemWhenChangeState::OnUsingGenie() {
  engine::Object* tray = target.get();
  if (!tray) return;
  // Fills the slots at once without touching a round in progress. That round still ends through
  // HandleFinish, which then finds no hidden slot to show if none was emptied meanwhile.
  for (size_t i = 0; i < static_cast<size_t>(Quantity()) && i < tray->childCount(); ++i)
    tray->GetChild(i)->SetActive(true);
}

void CreateOtherItemWhenChangeState::OnPauseGame() {
  // Holds the skeleton animation only; the timer is not touched here.
  if (SkeletonAnimator* animator = skeletonAnimator.get()) animator->Pause();
}

void CreateOtherItemWhenChangeState::OnUnPause() {
  if (SkeletonAnimator* animator = skeletonAnimator.get()) animator->UnPause();
}

}  // namespace GamePlay
