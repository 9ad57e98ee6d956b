/*
 * Picks two packs by comparing the gem need with the gem counts of the packs each row names, and
 * falls back to the end of the pack table when no row settles it. The returned pointers point into
 * the caller's `packs`, so they hold only while that vector lives and is not resized.
 */
#include "store/shop/iap_small_offer.h"

namespace {

const IAPItemData* PackById(const std::vector<IAPItemData>& packs, int id) {
  for (const IAPItemData& pack : packs)
    if (pack.id == id) return &pack;
  return nullptr;
}

int GemCount(const IAPItemData& pack) {
  return pack.rewards && !pack.rewards->empty() ? pack.rewards->front().number : 0;
}

}  // namespace

std::pair<const IAPItemData*, const IAPItemData*> ChooseSmallIAPOffer(int gemNeed,
                                                                      const std::vector<IAPSmallData>& rows,
                                                                      const std::vector<IAPItemData>& packs) {
  int show1 = -1, show2 = -1;
  for (const IAPSmallData& row : rows) {
    const IAPItemData* lower = PackById(packs, row.check_pack1);
    const IAPItemData* upper = PackById(packs, row.check_pack2);
    if (!lower || !upper) continue;
    const int c1 = GemCount(*lower), c2 = GemCount(*upper);
    // A row of type -1 covers any need below its first pack. Other rows cover a half-open range:
    // with packs of 100 and 300 gems, a need of 100 matches and 300 does not.
    const bool matches = row.type == -1 ? gemNeed < c1 : c1 <= gemNeed && gemNeed < c2;
    if (!matches) continue;
    show1 = row.show_pack1;
    show2 = row.show_pack2;
  }
  if (show1 != -1 && show2 != -1) return {PackById(packs, show1), PackById(packs, show2)};
  // The last two packs, second-to-last first; a shorter table offers what it has.
  if (packs.size() >= 2) return {&packs[packs.size() - 2], &packs.back()};
  if (packs.size() == 1) return {&packs.front(), nullptr};
  return {nullptr, nullptr};
}
