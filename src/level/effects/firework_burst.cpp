/*
 * Plays a burst each time its object is enabled, growing from 0.3 to 1.5 while fading out.
 */
#include "level/effects/firework_burst.h"

#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"

ENGINE_REGISTER_COMPONENT_AS("FireworkBurst", GamePlay::FireworkBurst);

namespace GamePlay {

void FireworkBurst::OnEnable() {
  engine::Image* burst = image.get();
  if (!burst) return;
  engine::Object* o = burst->gameObject();
  // Tweens of an interrupted burst would fight the new one over scale and alpha.
  engine::Tweens::Kill(o);
  engine::Tweens::Kill(burst);
  burst->color.a = 1;
  o->transform()->set_localScale({0.3f, 0.3f, 1});
  engine::Tweens::Scale(o, {1.5f, 1.5f, 1}, kBurst);
  engine::Tweens::Fade(burst, 0, kBurst);
}

}  // namespace GamePlay
