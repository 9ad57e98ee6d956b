/*
 * Packs sprites onto shelves, trying widths that double from 64 until the height is acceptable.
 * Make sorts the items by name, then sorts pointers to them by size, so Shelve writes positions
 * straight into the name-ordered items. Each further width tried overwrites the positions of the
 * attempt before.
 */
#include "platform/graphics/atlas_layout.h"

#include <algorithm>

namespace engine {

namespace {

// Shelf packing at a given width: the sheet's height, or nothing when a
// sprite is wider than the sheet.
std::optional<int> Shelve(std::vector<AtlasLayout::Item*>& order, int width, int padding) {
  int x = padding, y = padding, shelf = 0;
  for (AtlasLayout::Item* item : order) {
    if (item->width + 2 * padding > width) return std::nullopt;
    // With width 64 and padding 2, a first sprite 30 wide moves x to 34; a second needs 34 + 30 +
    // 2 = 66, so it starts a new shelf.
    if (x + item->width + padding > width) {
      y += shelf + padding;
      x = padding;
      shelf = 0;
    }
    item->x = x;
    item->y = y;
    x += item->width + padding;
    shelf = std::max(shelf, item->height);
  }
  return y + shelf + padding;
}

}  // namespace

std::optional<AtlasLayout> AtlasLayout::Make(std::vector<Item> items, int maxSide, int padding, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<AtlasLayout> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  for (const Item& item : items)
    if (item.width <= 0 || item.height <= 0) return fail("the sprite '" + item.name + "' has no size");
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
  std::vector<Item*> order;
  for (Item& item : items) order.push_back(&item);
  // Stability keeps sprites of equal size in name order, so the input order does not decide
  // between them.
  std::stable_sort(order.begin(), order.end(), [](const Item* a, const Item* b) {
    return a->height != b->height ? a->height > b->height : a->width > b->width;
  });
  for (int width = 64; width <= maxSide; width *= 2) {
    std::optional<int> height = Shelve(order, width, padding);
    if (!height) continue;
    // The last width may give a sheet taller than wide: with maxSide 1000 that is 512, accepted up
    // to a height of 1000.
    if (*height <= width || (width * 2 > maxSide && *height <= maxSide)) {
      AtlasLayout layout;
      layout.width = width;
      layout.height = std::max(*height, 1);
      layout.items = std::move(items);
      return layout;
    }
  }
  return fail("the sprites do not fit one sheet of " + std::to_string(maxSide) + " x " + std::to_string(maxSide) +
              " pixels: split the atlas or make its sprites smaller");
}

}  // namespace engine
