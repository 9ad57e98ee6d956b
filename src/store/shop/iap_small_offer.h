#pragma once

#include <utility>
#include <vector>

#include "foundation/tables/table_iap_item.h"
#include "foundation/tables/table_iap_small.h"

// The two gem packs offered for a shortfall of `gemNeed` gems: the packs of
// the last row that covers it; with none, or a row naming no pack, the last
// two packs of the table (as many as it has). Either may be none: an offered
// id that is not a pack.
std::pair<const IAPItemData*, const IAPItemData*> ChooseSmallIAPOffer(int gemNeed,
                                                                      const std::vector<IAPSmallData>& rows,
                                                                      const std::vector<IAPItemData>& packs);
