/*
 * Turns a click on its button into the map's seasonal-offer click, looking the map up at each
 * click.
 */
#include "store/seasonal_offer/seasonal_offer_stand_in.h"

#include "map/ui_map.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(SeasonalOfferStandIn);

void SeasonalOfferStandIn::Awake() {
  if (engine::Button* b = button.get())
    b->onClick.AddListener([] {
      if (UIMap* map = UIMap::Instance()) map->OnClickBtnEasterDay();
    });
}
