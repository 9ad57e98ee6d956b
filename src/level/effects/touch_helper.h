#pragma once

#include <vector>

#include "foundation/singleton/singleton_once.h"
#include "level/effects/touch_item.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"

namespace GamePlay {

// The floor's hint places, asked for by id (an id no place has shows nothing).
class TouchHelper : public SingletonOnce<TouchHelper> {
 public:
  std::vector<engine::Ref<TouchItem>> listTouch;

  JSON_FIELDS_BEGIN(TouchHelper)
  JSON_FIELD(listTouch)
  JSON_FIELDS_END

  // One ripple at the first place with this id.
  void ShowTouchId(int id);
  // For each id in order, one ripple at every place with that id.
  void ShowTouchListId(const std::vector<int>& ids);
};

}  // namespace GamePlay
