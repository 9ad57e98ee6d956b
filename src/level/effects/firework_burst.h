#pragma once

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/image.h"

namespace GamePlay {

// The Rocket's firework: each time it is shown, its image bursts from small
// to large while fading out, like a particle burst that plays once.
class FireworkBurst : public engine::Component {
 public:
  engine::Ref<engine::Image> image;

  JSON_FIELDS_BEGIN(FireworkBurst)
  JSON_FIELD(image)
  JSON_FIELDS_END

  static constexpr double kBurst = 1.2;

 protected:
  void OnEnable() override;
};

}  // namespace GamePlay
