/*
 * Moves a character over the vertices of its path network and keeps facing, drawing order and
 * animation in step with each leg. SetUpWhenStart comes before any walk, since it stores the
 * network name and the base order the other methods use. MoveCharacter turns a vertex path into
 * positions, chains one tween per leg and updates startIndex only when the whole sequence ends.
 * Pausing holds the sequence and the skeleton together.
 */
#include "level/characters/character_base.h"

#include <memory>

#include "level/flow/level_canvas_scaler.h"
#include "level/game_play_manager.h"
#include "level/path/path_controller.h"
#include "platform/engine/object.h"
#include "platform/tween/tweens.h"

namespace GamePlay {

void CharacterBase::OnEnable() {
  GamePlayManager::onGamePause->Add(engine::Action<>(this, &CharacterBase::OnPauseGame));
  GamePlayManager::onUnPause->Add(engine::Action<>(this, &CharacterBase::OnUnPause));
  listener = true;
}

void CharacterBase::OnDisable() {
  // The flag pairs each removal with an earlier OnEnable, so a second disable does nothing.
  if (!listener) return;
  GamePlayManager::onGamePause->Remove(engine::Action<>(this, &CharacterBase::OnPauseGame));
  GamePlayManager::onUnPause->Remove(engine::Action<>(this, &CharacterBase::OnUnPause));
  listener = false;
}

void CharacterBase::OnPauseGame() {
  mySequence.Pause();
  if (engine::SkeletonGraphic* body = currSkeleton.get()) body->freeze = true;
}

void CharacterBase::OnUnPause() {
  if (engine::SkeletonGraphic* body = currSkeleton.get()) body->freeze = false;
  mySequence.Play();
}

void CharacterBase::SetUpWhenStart(int _layer, const std::string& pathName) {
  pathMoveName = pathName;
  const PathController* paths = PathController::Instance();
  startPos = paths ? paths->GetPositionByIndex(pathMoveName, startIndex) : engine::Vector3{};
  transform()->set_position(startPos);
  SetSortingOrder(_layer);
  layerDefault = _layer;
}

void CharacterBase::SetPositonByIndex(int indexPos) {
  if (const PathController* paths = PathController::Instance())
    transform()->set_position(paths->GetPositionByIndex(pathMoveName, indexPos));
}

void CharacterBase::SetToDefaultPos() { transform()->set_position(startPos); }

void CharacterBase::SetLayer(const LayerData& layer) {
  // The guest's value is the default; the two staff kinds override it.
  int offset = layer.layerCus;
  if (charType == CharType::MainChar) offset = layer.layerMainChar;
  if (charType == CharType::Reception) offset = layer.layerReception;
  // Counted from the base and not from the current order, so offsets do not pile up over the legs:
  // base 10 with offset 2 gives 12 every time.
  SetSortingOrder(layerDefault + offset);
}

void CharacterBase::SetAnimByPositon(const LayerData& layer, std::function<void()> onSetAnim) {
  std::optional<std::string> anim = layer.cusAnim;
  if (charType == CharType::MainChar) anim = layer.mainCharAnim;
  if (charType == CharType::Reception) anim = layer.receptionAnim;
  // Without a name the running animation goes on and onSetAnim is not called.
  if (anim && !anim->empty()) {
    SetAnimation(*anim, true);
    if (onSetAnim) onSetAnim();
  }
  if (layer.forceInitialize)
    if (engine::SkeletonGraphic* body = currSkeleton.get()) body->Initialize(false);
}

void CharacterBase::CheckOrderInLayer(int fromIndex, int toIndex) {
  const PathController* paths = PathController::Instance();
  const LayerData* layer = paths ? paths->GetLayerData(fromIndex, toIndex) : nullptr;
  // A leg without authored data keeps the order and animation of the one before.
  if (!layer) return;
  const LayerData copy = *layer;  // the overrides may outlive a change of the list
  SetLayer(copy);
  SetAnimByPositon(copy, nullptr);
}

void CharacterBase::SetAnimation(const std::string& animName, bool loop) {
  engine::SkeletonGraphic* body = currSkeleton.get();
  // Only the name is compared, so the same name with another loop flag changes nothing.
  if (!body || body->startingAnimation == animName) return;
  body->startingAnimation = animName;
  body->startingLoop = loop;
  body->Initialize(false);
}

void CharacterBase::SetFlipXDirection(bool flipX) {
  engine::SkeletonGraphic* body = currSkeleton.get();
  if (!body) return;
  body->initialFlipX = flipX;
  body->Initialize(false);
}

void CharacterBase::CheckFaceDirection(float currentPosX, float nextPosX) {
  engine::SkeletonGraphic* body = currSkeleton.get();
  // Equal x counts as right, and facing right is stored as a set flip. When the flag already
  // matches, the skeleton is not initialised again.
  const bool right = nextPosX >= currentPosX;
  if (!body || body->initialFlipX == right) return;
  SetFlipXDirection(right);
}

void CharacterBase::SetMixAnimation(int track, const std::string& name, bool loop) {
  if (engine::SkeletonGraphic* body = currSkeleton.get()) body->animationState().SetAnimation(track, name, loop);
}

float CharacterBase::AnimationLength(const std::string& name) const {
  const engine::SkeletonGraphic* body = currSkeleton.get();
  return body ? body->AnimationDuration(name) : 0.0f;
}

void CharacterBase::RecheckLayerByIndexInDic(int layerSub, const FoodInfor*) {
  // Relative to the current order, so calls add up: order 20 lowered twice by 3 gives 14. The next
  // SetLayer starts from layerDefault again.
  SetSortingOrder(SortingOrder() - layerSub);
}

int CharacterBase::SortingOrder() const {
  const engine::Canvas* own = canvas.get();
  return own ? own->sortingOrder : layerDefault;
}

void CharacterBase::SetSortingOrder(int order) {
  if (engine::Canvas* own = canvas.get()) own->sortingOrder = order;
}

std::vector<engine::Vector3> CharacterBase::GetListPosition() const {
  std::vector<engine::Vector3> positions;
  const PathController* paths = PathController::Instance();
  // One position per index in the same order, so arrPath[i] belongs to _listIndexMove[i].
  for (int index : _listIndexMove)
    positions.push_back(paths ? paths->GetPositionByIndex(pathMoveName, index) : engine::Vector3{});
  return positions;
}

void CharacterBase::MoveCharacter(int endId, std::function<void()> onComplete, bool) {
  const PathController* paths = PathController::Instance();
  _listIndexMove = paths ? paths->CalculatorPath(startIndex, endId, pathMoveName) : std::vector<int>{};
  arrPath = GetListPosition();
  mySequence = engine::Tweens::NewSequence(this);
  // Snaps to the first vertex so that the first leg starts where its length is measured from.
  if (!arrPath.empty()) transform()->set_position(arrPath.front());
  const int count = static_cast<int>(_listIndexMove.size());
  // One vertex means already there and none means no path; both complete at once and leave
  // startIndex alone.
  if (count < 2) {
    if (onComplete) onComplete();
    return;
  }
  CheckFaceDirection(arrPath[0].x, arrPath[1].x);
  const float scale = LevelCanvasScaler::Current();
  // A zero or negative speed would give an infinite or negative duration, so it falls back to 1.
  const float speed = speedCharacter > 0 ? speedCharacter : 1.0f;
  // The leg counter and the walk's own copies: a later walk replaces the members.
  auto leg = std::make_shared<int>(0);
  const std::vector<int> indices = _listIndexMove;
  const std::vector<engine::Vector3> positions = arrPath;
  engine::Ref<CharacterBase> self(this);
  for (int n = 0; n + 1 < count; ++n) {
    // paths cannot be null here: without a controller the index list is empty and the method has
    // returned above.
    const float length = paths->GetDistanceData(indices[n], indices[n + 1], pathMoveName);
    // Length 6 at speed 3 takes 2 s on scale 1 and 1 s on scale 2.
    engine::Tween move = engine::Tweens::Move(gameObject(), positions[n + 1], length / speed / scale);
    move.SetEase(engine::Ease::Linear)
        .OnStart([self, leg, indices, count] {
          if (CharacterBase* c = self.get(); c && *leg < count - 1)
            c->CheckOrderInLayer(indices[*leg], indices[*leg + 1]);
        })
        .OnComplete([self, leg, positions, count] {
          // Raised first, so the check looks at the coming leg. With three vertices, the first
          // completion gives 1 and turns towards vertex 2 of the path; the second gives 2 and
          // turns nowhere.
          ++*leg;
          if (CharacterBase* c = self.get(); c && *leg < count - 1)
            c->CheckFaceDirection(positions[*leg].x, positions[*leg + 1].x);
        });
    mySequence.Append(move);
  }
  const int last = indices.back();
  mySequence.OnComplete([self, last, onComplete = std::move(onComplete)] {
    CharacterBase* c = self.get();
    if (!c) return;
    // Set before the callback so that a walk started from it begins at the arrival vertex.
    c->startIndex = last;
    if (onComplete) onComplete();
  });
}

void CharacterBase::Kill() {
  mySequence.Kill();
  _listIndexMove.clear();
  // The transform stays where it is, so unless startIndex is set again the next walk is planned
  // from vertex 0.
  startIndex = 0;
}

}  // namespace GamePlay
