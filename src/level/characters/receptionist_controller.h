#pragma once

#include "level/characters/staff_character.h"
#include "platform/json/record.h"

namespace GamePlay {

// The receptionist: checks guests in and out and serves at the desks; no hands.
class ReceptionistController : public StaffCharacter {
 public:
  JSON_FIELDS_BEGIN(ReceptionistController)
  JSON_BASE(StaffCharacter)
  JSON_FIELDS_END

  // The receptionist enabled last, or nothing.
  static ReceptionistController* Instance();

  // Only the pose: the level's end waits for the main character.
  void PlayAnimWin();
  void PlayAnimLose();

  TargetItem Target() const override { return TargetItem::Receptionist; }

 protected:
  void OnEnable() override;
  void Dispatch(int posId) override;
  int LayerOffset(const LayerData& layer) const override { return layer.layerReception; }
  void TellTutorialActionDone() override;
};

}  // namespace GamePlay
