#pragma once

#include "platform/json/enum_names.h"

namespace GamePlay {

// The kind of a character, which picks its offsets and animations on a leg.
enum class CharType { Customer = 0, MainChar = 1, Reception = 2 };

}  // namespace GamePlay

JSON_ENUM_NAMES(GamePlay::CharType, "Customer", "MainChar", "Reception")
