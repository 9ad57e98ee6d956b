#pragma once

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"

// A map button that opens the seasonal offer at any time. The offer's own
// button shows only inside its window by the server clock, once the offer
// was shown, so without this a person could not reach the popup today.
class SeasonalOfferStandIn : public engine::Component {
 public:
  engine::Ref<engine::Button> button;

  JSON_FIELDS_BEGIN(SeasonalOfferStandIn)
  JSON_FIELD(button)
  JSON_FIELDS_END

 protected:
  void Awake() override;
};
