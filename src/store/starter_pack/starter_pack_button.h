#pragma once

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "store/starter_pack/starter_pack_type.h"

// The map's starter-pack button: the map screen sets its pack and countdown
// text; a press (with the internet) opens that pack's popup for the current
// hotel.
class StarterPackButton : public engine::Component {
 public:
  engine::Ref<engine::Button> btnStarterPack;
  engine::Ref<engine::Text> txtTimer;

  JSON_FIELDS_BEGIN(StarterPackButton)
  JSON_FIELD(btnStarterPack)
  JSON_FIELD(txtTimer)
  JSON_FIELDS_END

  STARTER_PACK type = STARTER_PACK::NONE;

  void OnClickBtnStarterPack();

 protected:
  void Awake() override;
};
