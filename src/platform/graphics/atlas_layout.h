#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the sprites of one atlas sheet go: rows of sprites (tallest
// first) on the narrowest power-of-two width from 64 up whose sheet is no
// taller than wide, a gap of `padding` pixels between sprites and around
// the sheet. The same sprites always give the same layout.
struct AtlasLayout {
  struct Item {
    std::string name;
    int width = 0;
    int height = 0;
    int x = 0, y = 0;  // the placed corner, rows from the top
  };
  int width = 0;
  int height = 0;
  std::vector<Item> items;  // in name order

  // Nothing, with the reason in `error`, when a sprite has no size or the
  // sprites do not fit a sheet of `maxSide` by `maxSide`.
  static std::optional<AtlasLayout> Make(std::vector<Item> items, int maxSide, int padding, std::string* error);
};

}  // namespace engine
