#pragma once

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"

namespace GamePlay {

// The "GamePlay" scene's screen until the floor lands: one button that
// leaves the level the way the quit confirmation does, so the road from a
// level back to the map can be played.
class LevelStandIn : public engine::Component {
 public:
  engine::Ref<engine::Button> btnQuit;

  JSON_FIELDS_BEGIN(LevelStandIn)
  JSON_FIELD(btnQuit)
  JSON_FIELDS_END

  // One life spent, the level reset, "Map" loaded with the loading popup.
  void OnClickBtnQuit();

 protected:
  void Awake() override;

 private:
  bool quitting = false;  // a second tap during the switch does nothing
};

}  // namespace GamePlay
