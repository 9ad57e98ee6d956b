/*
 * Sends a vehicle to fetch a waiting guest: in to the middle point, a stop, then out to the end.
 * CreatMover picks the vehicle, and each stage starts the next through a tween callback that
 * carries a copy of the trip. isRunning marks the vehicle as busy from Run until EndTrip, or until
 * it is disabled.
 */
#include "level/characters/mover_controller.h"

#include "level/characters/customer_anim.h"
#include "level/characters/customer_controller.h"
#include "level/floor/customer_manager.h"
#include "level/game_play_manager.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"

ENGINE_REGISTER_COMPONENT_AS("MoverController", GamePlay::MoverController);
ENGINE_REGISTER_COMPONENT_AS("MoverItem", GamePlay::MoverItem);

namespace GamePlay {

namespace {

// Seconds for a leg: 10 units at speed 5 take 2. A speed of zero or less counts as 1, which avoids
// a division by zero.
double Leg(engine::Vector3 from, engine::Vector3 to, float speed) {
  return engine::Vector3::Distance(from, to) / (speed > 0 ? speed : 1.0f);
}

}  // namespace

void MoverController::OnEnable() {
  for (const engine::Ref<MoverItem>& ref : listMover)
    if (MoverItem* vehicle = ref.get()) vehicle->gameObject()->SetActive(false);
}

void MoverController::CreatMover(CustomerController* guest) {
  if (!guest) return;
  for (const engine::Ref<MoverItem>& ref : listMover) {
    MoverItem* vehicle = ref.get();
    if (!vehicle || vehicle->isRunning) continue;
    vehicle->Run({engine::Ref<CustomerController>(guest), startPos, midlePos, endPos});
    return;
  }
}

void MoverItem::OnEnable() {
  GamePlayManager::onGamePause->Add(engine::Action<>(this, &MoverItem::OnPauseGame));
  GamePlayManager::onUnPause->Add(engine::Action<>(this, &MoverItem::OnUnPause));
}

void MoverItem::OnDisable() {
  GamePlayManager::onGamePause->Remove(engine::Action<>(this, &MoverItem::OnPauseGame));
  GamePlayManager::onUnPause->Remove(engine::Action<>(this, &MoverItem::OnUnPause));
  // The sequence is tied to this component and the moves to its object, so both have to be killed.
  engine::Tweens::Kill(this);
  engine::Tweens::Kill(gameObject());
  isRunning = false;
}

// gotoMid needs no pause of its own, being part of mySequence.
void MoverItem::OnPauseGame() {
  mySequence.Pause();
  gotoEnd.Pause();
}

void MoverItem::OnUnPause() {
  mySequence.Play();
  gotoEnd.Play();
}

void MoverItem::Run(const MoverItemData& trip) {
  if (engine::SkeletonGraphic* body = skeleton.get(); body && animRun) {
    body->startingAnimation = *animRun;
    body->startingLoop = true;
    body->Initialize(false);
  }
  gameObject()->SetActive(true);
  isRunning = true;
  transform()->set_localPosition(trip.startPos);
  gotoMid = engine::Tweens::LocalMove(gameObject(), trip.midlePos, Leg(trip.startPos, trip.midlePos, speed))
                .SetEase(engine::Ease::Linear);
  engine::Ref<MoverItem> self(this);
  mySequence = engine::Tweens::NewSequence(this);
  mySequence.Append(gotoMid).AppendInterval(timeStopToTakeCus).AppendCallback([self, trip] {
    if (MoverItem* vehicle = self.get()) vehicle->TakeGuest(trip);
  });
  if (const GamePlayManager* level = GamePlayManager::Instance(); level && level->IsPause()) mySequence.Pause();
}

void MoverItem::TakeGuest(const MoverItemData& trip) {
  if (CustomerController* guest = trip.owner.get()) {
    // The line closes up only now that the vehicle has stopped, not when it set out.
    guest->LeaveQueue();
    guest->SetAnimation(CustomerAnim::Idle, true);
    engine::Object* seat = root.get() ? root.get() : gameObject();
    guest->gameObject()->SetParent(seat);
    // Zeroed after the new parent is set, since the position is relative to it.
    guest->transform()->set_localPosition({0, 0, 0});
  }
  engine::Ref<MoverItem> self(this);
  // Runs even when the guest is gone, so the vehicle drives off empty and becomes free again.
  gotoEnd = engine::Tweens::LocalMove(gameObject(), trip.endPos, Leg(trip.midlePos, trip.endPos, speed))
                .SetEase(engine::Ease::Linear)
                .OnComplete([self, trip] {
                  if (MoverItem* vehicle = self.get()) vehicle->EndTrip(trip);
                });
}

void MoverItem::EndTrip(const MoverItemData& trip) {
  gameObject()->SetActive(false);
  isRunning = false;
  CustomerController* guest = trip.owner.get();
  if (!guest) return;
  // Moved back under the guest manager first, so that the guest does not go to the pool as a child
  // of the vehicle.
  if (CustomerManager* guests = CustomerManager::Instance()) guest->gameObject()->SetParent(guests->gameObject());
  guest->DestroyCus(false);
}

}  // namespace GamePlay
