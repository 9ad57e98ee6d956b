#pragma once

#include <string_view>

#include "foundation/singleton/singleton_persistent.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"

// The developer panel, for devices the game server marks as developer
// devices: win or lose the running level, add gems and coins. At its first
// frame it asks the server once; only a successful reply with "t" = 1 over
// https (plain http to loopback only) shows its toggle button. Every other
// outcome leaves it hidden for the run.
class CheatManager : public SingletonPersistent<CheatManager> {
 public:
  engine::Ref<engine::Button> btnCheat;  // its visibility is the developer flag
  engine::Ref<engine::Object> cheatRoot;
  engine::Ref<engine::Button> btnWin;
  engine::Ref<engine::Button> btnLose;
  engine::Ref<engine::Button> btnApply;
  engine::Ref<engine::InputField> inputGem;
  engine::Ref<engine::InputField> inputCoin;
  engine::Ref<engine::InputField> inputRegion;  // read by nothing

  JSON_FIELDS_BEGIN(CheatManager)
  JSON_FIELD(btnCheat)
  JSON_FIELD(cheatRoot)
  JSON_FIELD(btnWin)
  JSON_FIELD(btnLose)
  JSON_FIELD(btnApply)
  JSON_FIELD(inputGem)
  JSON_FIELD(inputCoin)
  JSON_FIELD(inputRegion)
  JSON_FIELDS_END

  // Hides everything, then asks the server.
  void CheckShowCheatBtn();
  void HideCheat();
  void ShowCheatBtn();
  void OnClickBtnCheat();
  // End the running level through its own result path, then close the panel.
  void OnClickBtnWin();
  void OnClickBtnLose();
  // Adds the typed gems, then the typed coins to the current hotel; the panel stays open.
  void OnClickBtnApply();
  // The toggle button of the run's panel is shown (the map reads it once
  // when it starts); false while no panel exists.
  static bool IsEnableCheat();

  // A 32-bit integer, or 0 for any text that is not one.
  static int ParseAmount(std::string_view text);

 protected:
  void Start() override;
};
