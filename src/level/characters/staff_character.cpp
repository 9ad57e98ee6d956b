/*
 * Works a queue of position ids one at a time. Update starts the head when the status is Free,
 * NextAction marks the character Working and hands the id to the subclass's Dispatch, and the next
 * id waits until something sets the status back to Free, as ReleaseAction and a finished refusal
 * do. The head leaves the queue on arrival or release, not at dispatch. Adding and removing ids
 * also updates the markers in PositonCheckManager.
 */
#include "level/characters/staff_character.h"

#include <algorithm>

#include "level/characters/main_char_anim.h"
#include "level/floor/customer_manager.h"
#include "level/floor/positon_check_manager.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "platform/tween/tweens.h"

namespace GamePlay {

bool StaffCharacter::IsMaxCachePosition() const {
  return GetNumPositon() >= GamePlayDataManager::generalData->maxCacheCharPosition;
}

bool StaffCharacter::IsContainPositon(int posId) const {
  return std::find(listCachePositionMove.begin(), listCachePositionMove.end(), posId) != listCachePositionMove.end();
}

void StaffCharacter::CachePositon(int posId) {
  listCachePositionMove.push_back(posId);
  if (PositonCheckManager* markers = PositonCheckManager::Instance()) markers->AddPositonId(posId, Target());
}

void StaffCharacter::RemoveCachePosition() {
  if (listCachePositionMove.empty()) return;
  listCachePositionMove.erase(listCachePositionMove.begin());
  if (PositonCheckManager* markers = PositonCheckManager::Instance()) markers->ChangeShowItem(Target());
}

void StaffCharacter::RemoveCachePositionWithId(int posId) {
  // Takes out every entry of the place: removing 4 from 4, 7, 4 leaves 7. The markers stay
  // untouched when nothing matched.
  const auto removed = std::erase(listCachePositionMove, posId);
  if (removed == 0) return;
  if (PositonCheckManager* markers = PositonCheckManager::Instance()) markers->ChangeShowItemWithIndex(Target(), posId);
}

void StaffCharacter::ReleaseAction() {
  // Dropped before the status turns Free, or the next Update would dispatch the same place again.
  RemoveCachePosition();
  SetStatus(CharacterStatus::Free);
}

void StaffCharacter::Update() {
  if (status == CharacterStatus::Free && !listCachePositionMove.empty()) NextAction();
}

void StaffCharacter::NextAction() {
  if (listCachePositionMove.empty()) {
    SetStatus(CharacterStatus::Free);
    return;
  }
  // Set before Dispatch, which may call ReleaseAction at once; the other way round, that Free
  // would be overwritten and the queue would stop.
  SetStatus(CharacterStatus::Working);
  Dispatch(listCachePositionMove.front());
}

void StaffCharacter::MoveCharacter(int endId, std::function<void()> onComplete, bool recheckPositon) {
  SetAnimation(MainCharAnim::Run, true);
  ApplyHandPoses();
  engine::Ref<StaffCharacter> self(this);
  CharacterBase::MoveCharacter(
      endId,
      [self, onComplete = std::move(onComplete)] {
        StaffCharacter* staff = self.get();
        if (!staff) return;
        // The head goes first so that onComplete sees the queue without the place just reached.
        // The status is not changed here.
        staff->RemoveCachePosition();
        if (onComplete) onComplete();
      },
      recheckPositon);
}

void StaffCharacter::Refuse(engine::Tween& slot) {
  SetAnimation(MainCharAnim::Idle, true);  // so that "Fail" restarts
  SetAnimation(MainCharAnim::HandFull, false);
  engine::Ref<StaffCharacter> self(this);
  slot = engine::Tweens::DelayedCall(
      this, AnimationLength(MainCharAnim::HandFull),
      [self] {
        StaffCharacter* staff = self.get();
        if (!staff) return;
        staff->SetStatus(CharacterStatus::Free);
        staff->SetAnimationAfterDoing();
        if (BubbleMainchar* b = staff->bubble.get(); b && b->IsShowing()) b->Hide();
      },
      true);
  // A refusal started during a pause comes after OnPauseGame has run, so it has to be paused here.
  if (const GamePlayManager* level = GamePlayManager::Instance(); level && level->IsPause()) slot.Pause();
}

void StaffCharacter::HandleDontHaveItem() {
  HideHeldItems();
  Refuse(tweenDontHaveItem);
}

void StaffCharacter::DoingInTime(float) {
  HideHeldItems();
  SetAnimation(MainCharAnim::Doing, true);
}

void StaffCharacter::SetAnimationAfterDoing() {
  ShowHeldItems();
  SetAnimation(MainCharAnim::Idle, true);
  ApplyHandPoses();
  TellTutorialActionDone();
}

float StaffCharacter::SpeedOfLevel() const {
  const CustomerManager* guests = CustomerManager::Instance();
  const float normal = guests ? guests->mainCharSpeed : 5.0f;
  const float boosted = guests ? guests->mainCharSpeedBoost : 10.0f;
  return GamePlayManager::boostData->superStaff ? boosted : normal;
}

void StaffCharacter::SetStatusDefault() {
  SetStatus(CharacterStatus::Free);
  SetAnimation(MainCharAnim::Idle, true);
  speedCharacter = SpeedOfLevel();
  // The effect's active state is also the boosted flag that IsBoosted and UsingStaffRuntime read.
  if (engine::Object* fx = flashFx.get()) fx->SetActive(GamePlayManager::boostData->superStaff);
}

bool StaffCharacter::IsBoosted() const {
  const engine::Object* fx = flashFx.get();
  return fx && fx->activeSelf();
}

void StaffCharacter::UsingStaffRuntime() {
  engine::Object* fx = flashFx.get();
  // Without an effect object the speed stays as it is; an effect already active makes a second use
  // do nothing.
  if (!fx || fx->activeSelf()) return;
  if (mySequence.IsActive()) mySequence.set_timeScale(0.5f);
  fx->SetActive(true);
  const CustomerManager* guests = CustomerManager::Instance();
  speedCharacter = guests ? guests->mainCharSpeedBoost : 10.0f;
}

void StaffCharacter::Refresh() {
  // The waits are killed along with the queue: a surviving refusal would later change the status
  // and pose of the reset character, and a surviving walk would drop the head of its new queue.
  tweenHandFull.Kill();
  tweenDontHaveItem.Kill();
  mySequence.Kill();
  _listIndexMove.clear();
  if (BubbleMainchar* b = bubble.get()) b->Hide();
  listCachePositionMove.clear();
  if (PositonCheckManager* markers = PositonCheckManager::Instance()) markers->Forget(Target());
  startIndex = homeIndex_;
  SetPositonByIndex(homeIndex_);
  SetStatus(CharacterStatus::Free);
  SetAnimation(MainCharAnim::Idle, true);
}

void StaffCharacter::SetUpWhenStart(int _layer, const std::string& pathName) {
  // Recorded now because a tutorial start can overwrite startIndex later, and Refresh needs the
  // first value.
  homeIndex_ = startIndex;
  CharacterBase::SetUpWhenStart(_layer, pathName);
}

void StaffCharacter::OnEnable() {
  SetStatusDefault();
  if (BubbleMainchar* b = bubble.get()) b->Hide();
  CharacterBase::OnEnable();
}

void StaffCharacter::OnPauseGame() {
  CharacterBase::OnPauseGame();
  tweenHandFull.Pause();
  tweenDontHaveItem.Pause();
}

void StaffCharacter::OnUnPause() {
  CharacterBase::OnUnPause();
  tweenHandFull.Play();
  tweenDontHaveItem.Play();
}

void StaffCharacter::SetLayer(const LayerData& layer) {
  CharacterBase::SetLayer(layer);
  // The light effects sort at layerDefault plus the subclass's offset: 100 and 3 give 103.
  for (engine::Canvas* fx : {lightFx.get(), lightFx2.get()})
    if (fx) fx->sortingOrder = layerDefault + LayerOffset(layer);
}

}  // namespace GamePlay
