#pragma once

#include "store/offer_popup.h"

// The seasonal-offer popup ("Prefabs/UI/Map/UIEasterDay"): the pack's sale,
// rewards, price and the time left of its window.
class UIEasterDayOffer : public OfferPopup {
 public:
  JSON_FIELDS_BEGIN(UIEasterDayOffer)
  JSON_BASE(OfferPopup)
  JSON_FIELDS_END

  void OnShow() override;
  using UIPopup::Init;
  // Price, sale, rewards and the countdown from the table.
  void Init();
  void UpdatePrice() override;
  // Needs the internet; once paid, the reward box credits the pack and its
  // claim closes the popup.
  void OnClickBtnBuy() override;

 protected:
  int SecondsLeft() override;
  void AfterClose() override;
};
