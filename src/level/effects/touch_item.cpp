/*
 * Plays a hint ripple on a hidden image of listImage; the active flag marks an image as busy until
 * its scale tween ends.
 */
#include "level/effects/touch_item.h"

#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"

ENGINE_REGISTER_COMPONENT_AS("TouchItem", GamePlay::TouchItem);

namespace GamePlay {

void TouchItem::Show() {
  for (const engine::Ref<engine::Image>& ref : listImage) {
    engine::Image* ripple = ref.get();
    if (!ripple || ripple->gameObject()->activeSelf()) continue;
    engine::Object* o = ripple->gameObject();
    o->SetActive(true);
    // A reused image may still carry the alpha and scale of its last run.
    ripple->color.a = 1;
    o->transform()->set_localScale({1, 1, 1});
    engine::Tweens::Fade(ripple, kRippleAlpha, kRipple);
    // The callback holds a Ref because the object may be gone when the tween ends.
    engine::Ref<engine::Object> played(o);
    engine::Tweens::Scale(o, {kRippleScale, kRippleScale, 1}, kRipple).OnComplete([played] {
      if (engine::Object* done = played.get()) done->SetActive(false);
    });
    return;
  }
}

}  // namespace GamePlay
