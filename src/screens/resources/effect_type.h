#pragma once

#include <string>

namespace GamePlay {

// The floating effects of a level; the member name is also the name of the
// effect's template.
enum class EffectType { AddCoin = 0, AddLike = 1, AddSmile = 2, ThankYou = 3, BoostMusic = 4 };

// "AddCoin" ... "BoostMusic"; "" for a value outside the enumeration.
inline std::string EffectTypeName(EffectType type) {
  switch (type) {
    case EffectType::AddCoin:
      return "AddCoin";
    case EffectType::AddLike:
      return "AddLike";
    case EffectType::AddSmile:
      return "AddSmile";
    case EffectType::ThankYou:
      return "ThankYou";
    case EffectType::BoostMusic:
      return "BoostMusic";
  }
  return "";
}

}  // namespace GamePlay
