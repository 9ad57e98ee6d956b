/*
 * Packs lists of sized sprites into a sheet and checks the resulting rectangles: inside the sheet,
 * apart from each other, listed by name and independent of input order. Make takes the sprites,
 * the largest sheet side, the padding and an optional place for an error text, and its result
 * tests false when the sprites cannot be laid out.
 */
#include "platform/graphics/atlas_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Item = engine::AtlasLayout::Item;

// Rectangles count as overlapping unless a gap of at least the padding separates them on one axis.
// With padding 2, a sprite at x 2 of width 10 reaches to 14, so a neighbour at x 14 is just far
// enough away.
bool Overlap(const Item& a, const Item& b, int padding) {
  return a.x < b.x + b.width + padding && b.x < a.x + a.width + padding && a.y < b.y + b.height + padding &&
         b.y < a.y + a.height + padding;
}

TEST(AtlasLayout, EverySpriteOnTheSheetApartFromTheOthers) {
  struct Case {
    const char* name;
    std::vector<Item> items;
    int width;  // the sheet width chosen
  };
  const Case cases[] = {
      {"one small sprite", {{"a", 10, 10}}, 64},
      {"icons of one size", std::vector<Item>(40, Item{"", 128, 128}), 1024},
      {"a tall background and small icons", {{"bg", 540, 960}, {"a", 64, 64}, {"b", 64, 40}}, 1024},
      {"a wide bar", {{"bar", 512, 40}, {"dot", 8, 8}}, 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Item> items = c.items;
    // Unnamed sprites need distinct names for the strict order check below. Counting from 100
    // keeps three digits in each, so text order matches number order.
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].name.empty()) items[i].name = "icon" + std::to_string(100 + i);
    std::string error;
    auto layout = engine::AtlasLayout::Make(items, 2048, 2, &error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->width, c.width);
    EXPECT_LE(layout->height, 2048);
    ASSERT_EQ(layout->items.size(), items.size());
    for (size_t i = 0; i < layout->items.size(); ++i) {
      const Item& a = layout->items[i];
      // The padding also applies along the sheet's border, on all four sides, and not just between
      // sprites.
      EXPECT_GE(a.x, 2);
      EXPECT_GE(a.y, 2);
      EXPECT_LE(a.x + a.width + 2, layout->width) << a.name;
      EXPECT_LE(a.y + a.height + 2, layout->height) << a.name;
      if (i > 0) {
        EXPECT_LT(layout->items[i - 1].name, a.name) << "listed in name order";
      }
      for (size_t j = i + 1; j < layout->items.size(); ++j)
        EXPECT_FALSE(Overlap(a, layout->items[j], 2)) << a.name << " and " << layout->items[j].name;
    }
  }
}

TEST(AtlasLayout, TheSameSpritesInAnyOrderGiveTheSameLayout) {
  std::vector<Item> items{{"c", 30, 30}, {"a", 50, 20}, {"b", 20, 50}, {"d", 30, 30}};
  auto first = engine::AtlasLayout::Make(items, 2048, 2, nullptr);
  // "c" and "d" have the same size, so reversing the list would expose a layout that settles ties
  // by input order.
  std::reverse(items.begin(), items.end());
  auto second = engine::AtlasLayout::Make(items, 2048, 2, nullptr);
  ASSERT_TRUE(first && second);
  ASSERT_EQ(first->items.size(), second->items.size());
  // Both results are listed by name, so the same index means the same sprite.
  for (size_t i = 0; i < first->items.size(); ++i) {
    EXPECT_EQ(first->items[i].x, second->items[i].x);
    EXPECT_EQ(first->items[i].y, second->items[i].y);
  }
}

TEST(AtlasLayout, SpritesThatDoNotFitOrHaveNoSizeAreRefused) {
  // A width of 2047 needs 2051 with padding on both sides. Sprites of 120 take 122 each, so 16 fit
  // across the 2046 left after one border, and a sheet holds 256 of the 289.
  const std::pair<const char*, std::vector<Item>> cases[] = {
      {"wider than a sheet", {{"wide", 2047, 10}}},
      {"more than a sheet holds", std::vector<Item>(17 * 17, Item{"x", 120, 120})},
      {"no size", {{"empty", 0, 10}}},
  };
  for (const auto& [name, items] : cases) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(engine::AtlasLayout::Make(items, 2048, 2, &error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
