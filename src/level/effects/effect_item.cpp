/*
 * Plays one pooled effect from start to finish. ShowAnim puts the parts back to rest, moves the
 * item to its place, sets the number and hands over to a branch for the effect type. The coin,
 * like, smile and thank-you branches end in a tween or delayed call that hides the item, which is
 * what makes it free for reuse. Whether an icon flies to the top bar depends on the goals of the
 * level in play. Callbacks hold a Ref and check it, since the item may be gone when they run.
 */
#include "level/effects/effect_item.h"

#include "level/effects/place_point.h"
#include "level/game_play_manager.h"
#include "level/ui/ui_topbar_gameplay.h"
#include "platform/engine/random.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"
#include "screens/audio/audio_manager.h"
#include "screens/resources/common_resources.h"

ENGINE_REGISTER_COMPONENT_AS("EffectItem", GamePlay::EffectItem);

namespace GamePlay {

namespace {

void Show(engine::Object* o, bool shown) {
  if (o && o->activeSelf() != shown) o->SetActive(shown);
}

engine::Vector3 AtHeight(engine::Vector3 p, float y) {
  p.y = y;
  return p;
}

const LevelData& LevelInPlay() {
  // Stands in when no level exists: its goals are 0, so effects take their uncounted form. It is
  // static because a reference to it is returned.
  static const LevelData none;
  GamePlayManager* level = GamePlayManager::Instance();
  return level ? level->currentLevelData : none;
}

}  // namespace

// Records the rest places from the current pose, so for a copy taken in mid-flight they are wrong
// until SetRest replaces them.
void EffectItem::Awake() {
  if (!imgIcon && iconFly) imgIcon = iconFly->GetComponent<engine::Image>();
  if (engine::Object* r = root.get()) rootRest_ = r->transform()->localPosition();
  if (engine::Object* icon = iconFly.get()) iconRest_ = icon->transform()->localPosition();
}

void EffectItem::SetRest(engine::Vector3 rootRest, engine::Vector3 iconRest) {
  rootRest_ = rootRest;
  iconRest_ = iconRest;
  Rest();
}

void EffectItem::Rest() {
  if (engine::Object* r = root.get()) r->transform()->set_localPosition(rootRest_);
  if (engine::Object* icon = iconFly.get()) icon->transform()->set_localPosition(iconRest_);
}

// Resting before hiding leaves the parts in place for the next run.
void EffectItem::Hide() {
  Rest();
  gameObject()->SetActive(false);
}

void EffectItem::ShowAnim(engine::Transform* place, int number, bool isMale) {
  Rest();
  // ShowCoin switches root off after a counted rise, so a reused item needs it on again.
  Show(root.get(), true);
  if (place) transform()->set_position(PlacePoint(place, gameObject()));
  if (engine::Text* label = txtNum.get()) {
    // A number of 0 hides the label, and any other value shows it again after an earlier run hid
    // it.
    Show(label->gameObject(), number != 0);
    if (number != 0) label->text = "+" + std::to_string(number);
  }
  const LevelData& level = LevelInPlay();
  switch (fxType) {
    case EffectType::AddCoin:
      ShowCoin(number);
      break;
    case EffectType::AddLike:
      ShowFlyingIcon(level.likes, false);
      break;
    case EffectType::AddSmile:
      ShowFlyingIcon(level.smiles, true);
      break;
    case EffectType::ThankYou:
      ShowThankYou(isMale);
      break;
    case EffectType::BoostMusic:
      break;
  }
}

// Without a gold goal only the number rises, and its end hides the item. With one, the icon flies
// at the same time and its arrival does the hiding.
void EffectItem::ShowCoin(int number) {
  // The coins themselves are doubled by the level; the number shown follows.
  if (engine::Text* label = txtNum.get(); label && number != 0 && GamePlayManager::boostData->doubleIncome)
    label->text = "+" + std::to_string(number * 2);
  engine::Ref<EffectItem> self(this);
  engine::Object* r = root.get();
  if (LevelInPlay().gold <= 0) {
    Show(iconFly.get(), false);
    auto done = [self] {
      if (EffectItem* fx = self.get()) fx->Hide();
    };
    if (r)
      engine::Tweens::LocalMove(r, AtHeight(rootRest_, kCoinRise), kFlight).OnComplete(done);
    else
      engine::Tweens::DelayedCall(this, kFlight, done);
    // The delay in place of a missing root keeps the run at kFlight, so the item still hides and
    // returns to the pool.
    return;
  }
  if (engine::Image* icon = imgIcon.get())
    icon->sprite = CommonResources::LoadIconCoin(GamePlayManager::currentHotel.get());
  Show(iconFly.get(), true);
  FlyToGoal();
  if (r) {
    // Puts away only the rising part and the label; hiding the whole item is left to FlyToGoal.
    engine::Tweens::LocalMove(r, AtHeight(rootRest_, kCoinRise), kFlight).OnComplete([self] {
      EffectItem* fx = self.get();
      if (!fx) return;
      if (engine::Object* rising = fx->root.get()) {
        rising->transform()->set_localPosition(fx->rootRest_);
        rising->SetActive(false);
      }
      if (engine::Text* label = fx->txtNum.get()) label->gameObject()->SetActive(false);
    });
  }
}

// A counted icon flies. Otherwise a smile rises briefly, while a like simply stays for kFlight
// before hiding.
void EffectItem::ShowFlyingIcon(int levelGoal, bool riseWhenNotCounted) {
  engine::Ref<EffectItem> self(this);
  auto done = [self] {
    if (EffectItem* fx = self.get()) fx->Hide();
  };
  if (levelGoal > 0) {
    // The icon starts from the item's own position, which ShowAnim has already moved to the guest.
    if (engine::Object* icon = iconFly.get()) icon->transform()->set_position(transform()->position());
    FlyToGoal();
    return;
  }
  engine::Object* r = root.get();
  if (riseWhenNotCounted && r) {
    engine::Tweens::LocalMove(r, AtHeight(rootRest_, kSmileHeight), kSmileRise).OnComplete(done);
    return;
  }
  engine::Tweens::DelayedCall(this, kFlight, done);
}

void EffectItem::FlyToGoal() {
  engine::Ref<EffectItem> self(this);
  auto arrived = [self] {
    EffectItem* fx = self.get();
    if (!fx) return;
    fx->Hide();
    // The bar is looked up again on arrival because it may have gone during the flight.
    if (UiTopbarGameplay* bar = UiTopbarGameplay::Instance()) bar->ZoomIconTopbar();
  };
  engine::Object* icon = iconFly.get();
  UiTopbarGameplay* bar = UiTopbarGameplay::Instance();
  engine::Image* goalIcon = bar ? bar->iconGoal.get() : nullptr;
  // With no icon or no goal icon to aim at, the same ending still runs after the same time.
  if (!icon || !goalIcon) {
    engine::Tweens::DelayedCall(this, kFlight, arrived);
    return;
  }
  // The goal icon may be drawn by another camera, so its position is converted for the icon; the
  // target is fixed at take-off.
  engine::Tweens::Move(icon, PlacePoint(goalIcon->transform(), icon), kFlight).OnComplete(arrived);
}

void EffectItem::ShowThankYou(bool isMale) {
  const int count = static_cast<int>(listThankAnim.size());
  // The index is drawn even without a skeleton, because the voice line needs it too; an empty list
  // gives 0.
  const int index = count > 0 ? engine::LookRandom::Range(0, count) : 0;
  float duration = 0;
  if (engine::SkeletonGraphic* skeleton = thankSkeleton.get(); skeleton && count > 0) {
    skeleton->startingAnimation = listThankAnim[static_cast<size_t>(index)];
    skeleton->Initialize(false);
    // The item stays as long as the chosen animation lasts; without a skeleton the delay is 0.
    duration = skeleton->AnimationDuration(skeleton->startingAnimation);
  }
  engine::Ref<EffectItem> self(this);
  engine::Tweens::DelayedCall(this, duration, [self] {
    if (EffectItem* fx = self.get()) fx->Hide();
  });
  AudioManager::Instance()->PlaySoundThank(isMale, index);
}

}  // namespace GamePlay
