/*
 * Plays the small animations of reward screens and registers their components by name. The delayed
 * ones start in OnEnable, so enabling them again replays them, and their callbacks hold a Ref that
 * is tested once the delay is over. BoxTrigger runs no tween and only switches between two looks.
 * ArrowAnim loops without end and kills its sequence when disabled.
 */
#include "screens/rewards/reward_anims.h"

#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"

ENGINE_REGISTER_COMPONENT(ItemRewardAnim);
ENGINE_REGISTER_COMPONENT(SimpleScale);
ENGINE_REGISTER_COMPONENT(BoxTrigger);
using GamePlayArrowAnim = GamePlay::ArrowAnim;
// Registered as plain "ArrowAnim", without the namespace.
ENGINE_REGISTER_COMPONENT_AS("ArrowAnim", GamePlayArrowAnim);

namespace {

engine::Vector3 Uniform(float s) { return {s, s, 1}; }

}  // namespace

void ItemRewardAnim::OnEnable() {
  engine::Object* r = root.get();
  if (!r) return;
  r->SetActive(false);
  engine::Tweens::DelayedCall(
      this, timeDelay,
      [target = engine::Ref<engine::Object>(r)] {
        engine::Object* o = target.get();
        if (!o) return;
        o->SetActive(true);
        // Overshoots, dips and settles at 1 in 0.2 + 0.15 + 0.1 = 0.45 s.
        engine::Tweens::NewSequence(o)
            .Append(engine::Tweens::Scale(o, Uniform(1.05f), 0.2))
            .Append(engine::Tweens::Scale(o, Uniform(0.98f), 0.15))
            .Append(engine::Tweens::Scale(o, Uniform(1), 0.1));
        engine::Tweens::Scale(o, Uniform(1.05f), 0.1);
      },
      true);
}

void SimpleScale::OnEnable() {
  // Zero scale hides the object during the delay while it stays active.
  transform()->set_localScale({0, 0, 0});
  engine::Tweens::DelayedCall(
      this, timeDelay,
      [self = engine::Ref<SimpleScale>(this)] {
        SimpleScale* s = self.get();
        if (!s) return;
        engine::Object* o = s->gameObject();
        engine::Tweens::NewSequence(o)
            .Append(engine::Tweens::Scale(o, Uniform(1.1f), 0.15))
            .Append(engine::Tweens::Scale(o, Uniform(0.95f), 0.15))
            .Append(engine::Tweens::Scale(o, Uniform(1.02f), 0.15))
            .Append(engine::Tweens::Scale(o, Uniform(1), 0.15));
      },
      true);
}

// Puts back what OnOpenBox changes; parts that are not assigned are skipped.
void BoxTrigger::SetUpBox() {
  if (engine::Image* i = imgBox.get()) i->sprite = sprBoxClose;
  if (engine::Object* o = confetti.get()) o->SetActive(false);
  if (engine::Object* o = reward.get()) o->SetActive(false);
}

void BoxTrigger::OnOpenBox() {
  if (engine::Image* i = imgBox.get()) i->sprite = sprBoxEmpty;
  if (engine::Object* o = confetti.get()) o->SetActive(true);
  if (engine::Object* o = reward.get()) o->SetActive(true);
}

namespace GamePlay {

void ArrowAnim::OnEnable() {
  // The rest position is taken once. An arrow disabled while 7 units up would otherwise take that
  // height as its new centre and drift with each enabling.
  if (!getPos) {
    startPos = transform()->localPosition();
    getPos = true;
  }
  transform()->set_localPosition(startPos);
  engine::Object* o = gameObject();
  auto at = [this](float dy) { return engine::Vector3{startPos.x, startPos.y + dy, startPos.z}; };
  mySequence = engine::Tweens::NewSequence(this);
  // One cycle goes up, back, down and back in 4 × 0.23 = 0.92 s, ending where it began so the loop
  // does not jump.
  mySequence.Append(engine::Tweens::LocalMove(o, at(10), 0.23).SetEase(engine::Ease::Linear))
      .Append(engine::Tweens::LocalMove(o, at(0), 0.23).SetEase(engine::Ease::Linear))
      .Append(engine::Tweens::LocalMove(o, at(-10), 0.23).SetEase(engine::Ease::Linear))
      .Append(engine::Tweens::LocalMove(o, at(0), 0.23).SetEase(engine::Ease::Linear));
  mySequence.SetLoops(-1);
}

// Without this, the next OnEnable would start a second endless sequence beside the old one.
void ArrowAnim::OnDisable() { mySequence.Kill(); }

}  // namespace GamePlay
