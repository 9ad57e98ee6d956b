/*
 * Gives callers one shared spelling for the strings that PopupManager::OpenPopup both loads a
 * template by and uses as the start of the table key. Opening and later asking or closing must use
 * the same constant, since the table compares keys character by character. The strings are built
 * at program start, so the initialiser of a global in another source file must not rely on them
 * being ready.
 */
#pragma once

#include <string>

// Resource paths of the popups and screens, which are also the popups'
// names. Each is looked up exactly as written: the letter case of the
// folders differs from path to path and must stay so.
struct UIConstants {
  // Static inline members let several source files include this header and still share one string
  // object per name.
  static inline const std::string UIGameWin = "Prefabs/UI/GamePlay/UIGameWin";
  static inline const std::string UIGameLose = "Prefabs/UI/GamePlay/UIGameLose";
  static inline const std::string UIGamePause = "Prefabs/UI/GamePlay/UIGamePause";
  static inline const std::string UIGoal = "Prefabs/UI/GamePlay/UIGoal";
  static inline const std::string UILevelGoal = "Prefabs/UI/Map/UILevelGoal";
  static inline const std::string UIBuyBoost = "Prefabs/UI/Map/UIBuyBoost";
  static inline const std::string UIShop = "Prefabs/UI/Map/UIShop";
  static inline const std::string UISmallIAP = "Prefabs/UI/Map/UISmallIAP";
  static inline const std::string UIMsgBox = "Prefabs/UI/Map/UIMsgBox";
  static inline const std::string UIBuyHeart = "Prefabs/UI/Map/UIBuyHeart";
  // The name appears twice because the last folder is called the same as the template.
  static inline const std::string UIDailyBonus = "Prefabs/UI/Map/UIDailyBonus/UIDailyBonus";
  static inline const std::string UISetting = "Prefabs/UI/Map/UISetting";
  static inline const std::string UIChooseData = "Prefabs/UI/Map/UIChooseData";
  static inline const std::string UIRewardHotel = "Prefabs/UI/Map/UIRewardHotel";
  static inline const std::string UICompletedHotel = "Prefabs/UI/Map/UICompletedHotel";
  // Some constants, this one among them, are named like a popup class. Written with the
  // UIConstants prefix the name means the path; alone, outside this struct, it means the class.
  static inline const std::string UIComingSoon = "Prefabs/UI/Map/UIComingSoon";
  static inline const std::string UIEmail = "Prefabs/UI/Map/UIEmail";
  static inline const std::string UILoseHeart = "Prefabs/UI/GamePlay/UILoseHeart";
  // Lower-case folders begin here and return at UITopBar. "prefabs/ui/map/UISpinWheel" and
  // "Prefabs/UI/Map/UISpinWheel" would be two different table keys.
  static inline const std::string UISpinWheel = "prefabs/ui/map/UISpinWheel";
  static inline const std::string UIFreeReward = "prefabs/ui/map/UIFreeReward";
  static inline const std::string UIDailyTask = "prefabs/ui/map/UIDailyTask";
  static inline const std::string UILoadingScene = "prefabs/ui/map/UILoadingScene";
  static inline const std::string UILoadIndicator = "prefabs/ui/common/UILoadIndicator";
  static inline const std::string UILoading = "prefabs/ui/loading/UILoading";
  // The table key is path plus suffix with no separator, so this path opened with the suffix
  // "Claim" would share its key with UIUpgradeClaim.
  static inline const std::string UIUpgrade = "Prefabs/UI/Upgrade/UIUpgrade";
  static inline const std::string UIUpgradeConvert = "Prefabs/UI/Upgrade/UIUpgradeConvert";
  static inline const std::string UIMap = "Prefabs/UI/Map/UIMap";
  static inline const std::string UINavi = "Prefabs/UI/Map/UINavi";
  static inline const std::string UIUpgradeClaim = "Prefabs/UI/Upgrade/UIUpgradeClaim";
  static inline const std::string UITopBar = "prefabs/ui/map/UITopBar";
  static inline const std::string UISecondChance = "Prefabs/UI/GamePlay/UISecondChance";
  // The same holds here: the suffix "Rate" would give the key of UIRewardRate, and "Hotel" that of
  // UIRewardHotel.
  static inline const std::string UIReward = "Prefabs/UI/Map/UIReward";
  static inline const std::string UIAchievement = "Prefabs/UI/Map/UIAchievement";
  static inline const std::string UIDoubleReward = "Prefabs/UI/Map/UIDoubleReward";
  static inline const std::string UIStarterPack = "Prefabs/UI/Map/UIStarterPack";
  static inline const std::string UIEasterDay = "Prefabs/UI/Map/UIEasterDay";
  static inline const std::string UIRewardRate = "Prefabs/UI/Map/UIRewardRate";
  static inline const std::string UIRate = "Prefabs/UI/Map/UIRate";
};
