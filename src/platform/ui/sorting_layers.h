#pragma once

#include <string_view>

namespace engine {

// The sorting layers, lowest first: "Default" < "UILayer" < "UITop". A canvas
// on a higher layer draws above every canvas of a lower one, whatever the
// orders; an unknown layer name sorts as "Default".
struct SortingLayers {
  static int Rank(std::string_view layerName);
  static bool Exists(std::string_view layerName);
};

}  // namespace engine
