#pragma once

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace GamePlay {

// The "GamePlay" scene's screen until the floor and the in-level popups
// land: the level's goal, its state (paused, won, lost) and two buttons.
// "Map" leaves the level as the result popups and the quit confirmation
// do: after a result the level is reset and "Map" loads; during play one
// life is spent first. "Resume" shows while the player's pause holds the
// level (focus loss pauses it) and resumes it.
class LevelStandIn : public engine::Component {
 public:
  engine::Ref<engine::Button> btnQuit;
  engine::Ref<engine::Button> btnResume;
  engine::Ref<engine::Text> txtGoal;
  engine::Ref<engine::Text> txtState;

  JSON_FIELDS_BEGIN(LevelStandIn)
  JSON_FIELD(btnQuit)
  JSON_FIELD(btnResume)
  JSON_FIELD(txtGoal)
  JSON_FIELD(txtState)
  JSON_FIELDS_END

  void OnClickBtnQuit();
  void OnClickBtnResume();

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool quitting = false;  // a second tap during the switch does nothing
};

}  // namespace GamePlay
