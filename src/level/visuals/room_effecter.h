#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"

namespace GamePlay {

struct RoomFxData {
  std::string fxName;
  engine::Ref<engine::Object> objShow;

  JSON_FIELDS_BEGIN(RoomFxData)
  JSON_FIELD(fxName)
  JSON_FIELD(objShow)
  JSON_FIELDS_END
};

// The named effects of a room.
class RoomEffecter : public engine::Component {
 public:
  std::vector<RoomFxData> effectDatas;

  JSON_FIELDS_BEGIN(RoomEffecter)
  JSON_FIELD(effectDatas)
  JSON_FIELDS_END

  // Restarts the first effect of that name (hidden, then shown).
  void PlayFx(const std::string& name) {
    for (RoomFxData& fx : effectDatas) {
      if (fx.fxName != name) continue;
      if (engine::Object* shown = fx.objShow.get()) {
        shown->SetActive(false);
        shown->SetActive(true);
      }
      return;
    }
  }
};

}  // namespace GamePlay
