#pragma once

#include <vector>

#include "foundation/singleton/singleton_once.h"
#include "level/effects/effect_item.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "screens/resources/effect_type.h"

namespace engine {
class Transform;
}

namespace GamePlay {

// The floating effects of the level: one pool per type, made on demand from
// the built-in templates, and the Rocket's firework. Effects live under its
// object; the pool only grows and its effects hide, never die, while it exists.
class EffectManager : public SingletonOnce<EffectManager> {
 public:
  std::vector<engine::Ref<EffectItem>> effectItems;  // every effect made so far, shown or hidden
  engine::Ref<engine::Object> fxBoostMusic;          // the firework once made

  JSON_FIELDS_BEGIN(EffectManager)
  JSON_FIELDS_END

  // One effect of `type` at `place`: a hidden pooled one when there is one,
  // else a copy of a playing one or of the template ("fx null resource"
  // without either). Only ThankYou reads `isMale`.
  void CreatAnim(EffectType type, engine::Transform* place, int number, bool isMale);
  // The Rocket's firework (restarted when shown again) and its sound.
  void CreatAnimUsingMusic();

 protected:
  void OnDisable() override;

 private:
  EffectItem* FindPooled(EffectType type, bool shown) const;
};

}  // namespace GamePlay
