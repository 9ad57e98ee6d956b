#pragma once

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/text.h"

namespace GamePlay {

// The "GamePlay" scene's screen until the floor lands: the level's goal
// sentence and its state (paused, won, lost) over a plain floor. Leaving
// and resuming go through the top bar's pause button and the level's popups.
class LevelStandIn : public engine::Component {
 public:
  engine::Ref<engine::Text> txtGoal;
  engine::Ref<engine::Text> txtState;

  JSON_FIELDS_BEGIN(LevelStandIn)
  JSON_FIELD(txtGoal)
  JSON_FIELD(txtState)
  JSON_FIELDS_END

 protected:
  void Update() override;
};

}  // namespace GamePlay
