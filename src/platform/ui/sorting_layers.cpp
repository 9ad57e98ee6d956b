/*
 * Turns a layer name into its position in one fixed list; an unknown name ranks 0 like the first
 * layer, so only Exists tells them apart.
 */
#include "platform/ui/sorting_layers.h"

#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, 3> kLayers{"Default", "UILayer", "UITop"};
}

int SortingLayers::Rank(std::string_view layerName) {
  for (size_t i = 0; i < kLayers.size(); ++i)
    if (kLayers[i] == layerName) return static_cast<int>(i);
  return 0;
}

bool SortingLayers::Exists(std::string_view layerName) {
  for (auto l : kLayers)
    if (l == layerName) return true;
  return false;
}

}  // namespace engine
