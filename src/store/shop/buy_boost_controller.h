#pragma once

#include "foundation/currency/boost_type.h"
#include "screens/popups/ui_popup.h"

// The buy-booster popup. Minimal until the buy popups are built: it takes
// the call that fills it.
class BuyBoostController : public UIPopup {
 public:
  JSON_FIELDS_BEGIN(BuyBoostController)
  JSON_BASE(UIPopup)
  JSON_FIELDS_END

  // Shows the pack of booster `type`.
  void Init(BoostType type) { boostType = type; }

  BoostType boostType = BoostType::SuperStaff;
};
