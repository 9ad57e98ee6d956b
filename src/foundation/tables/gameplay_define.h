/*
 * Constant path prefixes, without a trailing slash, for building resource paths of level content.
 */
#pragma once

#include <string>
#include <vector>

// Folders of the level resources.
struct GameplayDefine {
  // The id is appended directly, with no separator: id 3 gives "GamePlayData/Hotel/Hotel3".
  static constexpr const char* PathFileRestaurant = "GamePlayData/Hotel/Hotel";  // + hotel id
  static constexpr const char* PathFileGeneral = "GamePlayData/General";
  static constexpr const char* PathEffectItem = "GamePlayData/General/Effect";
  static constexpr const char* PathFileCharacter = "GamePlayData/General/Character";
  static constexpr const char* PathFileUI = "GamePlayData/General/UI";
  static inline const std::vector<std::string> ListSkinCustomer{"skin_1", "skin_2", "skin_3"};  // not read
};
