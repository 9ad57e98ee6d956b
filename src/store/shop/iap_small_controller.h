#pragma once

#include "screens/popups/ui_popup.h"

// The small gem shop. Minimal until the shop is built: it takes the call
// that fills it.
class IAPSmallController : public UIPopup {
 public:
  JSON_FIELDS_BEGIN(IAPSmallController)
  JSON_BASE(UIPopup)
  JSON_FIELDS_END

  // Fills the packs that cover `gemNeed` missing gems.
  void Init(int gemNeed) { this->gemNeed = gemNeed; }

  int gemNeed = 0;
};
