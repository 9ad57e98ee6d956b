#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/record.h"

// One item of a hotel at one upgrade level: what gameplay reads at that
// level, what the level costs and how long it travels.
struct UpgradeData {
  int id = 0;                             // the item, unique in the hotel; key of its stored state
  std::optional<std::string> configName;  // the name floor items look the item up by
  std::optional<std::string> name;        // a label; not read
  std::optional<std::string> img;         // picture in the hotel's upgrade atlas
  float productionTime = 0;               // seconds a producing item works
  float bonusPatience = 0;                // seconds added to a guest's happy phase
  int foodPrice = 0;
  int foodAngryPrice = 0;
  int foodSadPrice = 0;
  int checkinPrice = 0;
  int checkinSadPrice = 0;
  int checkinAngryPrice = 0;
  int checkoutPrice = 0;
  int checkoutSadPrice = 0;
  int checkoutAngryPrice = 0;
  std::vector<int> targetIds;  // on a visible row: the hidden items that follow this one
  int quantity = 0;            // output slots or shown objects
  int timeDelivery = 0;        // seconds from buying to arrival; 0 or less: at once
  int costCoin = 0;
  int costGem = 0;
  int coinDelivery = 0;  // price of skipping the delivery
  int checkinBonus = 0;  // added at check-in when the guest gets the matching room
  int gemDelivery = 0;
  int unlockAt = 0;   // the hotel level from which the item can be upgraded
  int level = 0;      // 1: the item as the hotel starts
  int hide = 0;       // 1: not listed; its name answers with the visible item naming it in targetIds
  int recommend = 0;  // 0: never recommended; the lowest rank first
  float iconWidth = 0;
  float iconHeight = 0;
  float iconPosX = 0;
  float iconPosY = 0;

  JSON_FIELDS_BEGIN(UpgradeData)
  JSON_FIELD(id)
  JSON_FIELD(configName)
  JSON_FIELD(name)
  JSON_FIELD(img)
  JSON_FIELD(productionTime)
  JSON_FIELD(bonusPatience)
  JSON_FIELD(foodPrice)
  JSON_FIELD(foodAngryPrice)
  JSON_FIELD(foodSadPrice)
  JSON_FIELD(checkinPrice)
  JSON_FIELD(checkinSadPrice)
  JSON_FIELD(checkinAngryPrice)
  JSON_FIELD(checkoutPrice)
  JSON_FIELD(checkoutSadPrice)
  JSON_FIELD(checkoutAngryPrice)
  JSON_FIELD(targetIds)
  JSON_FIELD(quantity)
  JSON_FIELD(timeDelivery)
  JSON_FIELD(costCoin)
  JSON_FIELD(costGem)
  JSON_FIELD(coinDelivery)
  JSON_FIELD(checkinBonus)
  JSON_FIELD(gemDelivery)
  JSON_FIELD(unlockAt)
  JSON_FIELD(level)
  JSON_FIELD(hide)
  JSON_FIELD(recommend)
  JSON_FIELD(iconWidth)
  JSON_FIELD(iconHeight)
  JSON_FIELD(iconPosX)
  JSON_FIELD(iconPosY)
  JSON_FIELDS_END

  // The configuration name, "" when the row has none.
  const std::string& ConfigName() const {
    static const std::string kNone;
    return configName ? *configName : kNone;
  }
};
