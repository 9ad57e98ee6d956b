/*
 * Scales a shop card's visible part in and out after a wait. Each animation first stops whatever
 * the card was doing, so a hide can take over from a show that is still waiting or moving, and the
 * reverse.
 */
#include "store/shop/bundle_base.h"

#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"

ENGINE_REGISTER_COMPONENT(BundleBase);

void BundleBase::StopAnims() {
  // The wait belongs to the component and the scaling to `root`, so both targets have to be
  // killed.
  engine::Tweens::Kill(this);
  if (engine::Object* r = root.get()) engine::Tweens::Kill(r);
}

void BundleBase::PlayShowAnim() {
  engine::Object* r = root.get();
  if (!r) return;
  StopAnims();
  r->SetActive(false);
  // Set before the wait, so the card is already small in the first frame it is seen.
  r->transform()->set_localScale({0.6f, 0.6f, 1});
  engine::Tweens::DelayedCall(
      this, timeDelayShow,
      [card = engine::Ref<engine::Object>(r)] {
        // The object may have been destroyed during the wait, so it is looked up again.
        engine::Object* shown = card.get();
        if (!shown) return;
        shown->SetActive(true);
        engine::Tweens::NewSequence(shown)
            .Append(engine::Tweens::Scale(shown, {1.05f, 1.05f, 1}, 0.2))
            .Append(engine::Tweens::Scale(shown, {0.98f, 0.98f, 1}, 0.2))
            .Append(engine::Tweens::Scale(shown, {1, 1, 1}, 0.2))
            .SetUpdate(true);
      },
      true);
}

void BundleBase::PlayHideAnim() {
  engine::Object* r = root.get();
  if (!r) return;
  StopAnims();
  engine::Tweens::DelayedCall(
      this, timeDelayShow,
      [card = engine::Ref<engine::Object>(r)] {
        engine::Object* hiding = card.get();
        if (!hiding) return;
        // With a wait of 0.16 s the card is switched off 0.56 s after the call.
        engine::Tweens::NewSequence(hiding)
            .Append(engine::Tweens::Scale(hiding, {1.1f, 1.1f, 1}, 0.2))
            .Append(engine::Tweens::Scale(hiding, {0.6f, 0.6f, 1}, 0.2))
            .AppendCallback([card] {
              if (engine::Object* o = card.get()) o->SetActive(false);
            })
            .SetUpdate(true);
      },
      true);
}
