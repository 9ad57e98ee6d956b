#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/ui/image.h"

namespace GamePlay {

// A hint place of the floor: ripples that show the player where to tap.
// Rooms use their position id as `touchId`, other places their items' hint id.
class TouchItem : public engine::Component {
 public:
  int touchId = 0;
  std::vector<engine::Ref<engine::Image>> listImage;  // the ripples; at most this many play at once

  JSON_FIELDS_BEGIN(TouchItem)
  JSON_FIELD(touchId)
  JSON_FIELD(listImage)
  JSON_FIELDS_END

  static constexpr double kRipple = 1;
  static constexpr float kRippleAlpha = 0.7f;
  static constexpr float kRippleScale = 3;

  // One ripple with a hidden image; nothing while all of them play.
  void Show();
  void Hide() { gameObject()->SetActive(false); }
};

}  // namespace GamePlay
