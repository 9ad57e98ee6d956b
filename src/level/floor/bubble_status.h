#pragma once

#include "platform/json/enum_names.h"

namespace GamePlay {

// The mood of a guest's order bubble; it sets prices, likes and smiles.
enum class BubbleStatus { Happy = 0, Sad = 1, Angry = 2, None = 3 };

}  // namespace GamePlay

JSON_ENUM_NAMES(GamePlay::BubbleStatus, "Happy", "Sad", "Angry", "None")
