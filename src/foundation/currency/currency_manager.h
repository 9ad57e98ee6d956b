#pragma once

#include "foundation/analytics/analytics_value.h"
#include "foundation/currency/boost_type.h"
#include "foundation/rewards/currency_change_type.h"

// The one way to change gems, the coins of each hotel and the booster
// counts. Every change stores at once, may fire its change event, and always
// sends one analytics event with the values before and after, in the
// caller's dictionary (changed in place, so a shared dictionary carries its
// keys on to later events) or a new one. No balance has a bound: a cost
// larger than the balance leaves it negative.
class CurrencyManager {
 public:
  static int GetGem();
  // Hotel 1 first takes over any coins left in region 1 (an older scheme).
  static int GetCoin(int hotelId);
  // 0 for a type outside the six boosters.
  static int GetBoosterQuantity(BoostType type);

  // Event before the analytics event, when `raiseEvent`.
  static void AddGem(int num, bool raiseEvent = true, AnalyticsParams* analyticDatas = nullptr);
  static void SetGem(int num, bool raiseEvent = true, AnalyticsParams* analyticDatas = nullptr);
  // Event always, before.
  static void CostGem(int num, AnalyticsParams* analyticDatas = nullptr);
  // Event always (`raiseEvent` is not read), before.
  static void SetCoin(int hotelId, int num, bool raiseEvent = true, AnalyticsParams* analyticDatas = nullptr);
  // `regionId` is a hotel id. Event after the analytics event, when `raiseEvent`.
  static void AddCoin(int regionId, int num, bool raiseEvent = true, AnalyticsParams* analyticDatas = nullptr);
  // `regionId` is a hotel id. Event always, before.
  static void CostCoin(int regionId, int num, AnalyticsParams* analyticDatas = nullptr);
  // Also counts the boosters used for the achievements; event always, after that count.
  static void MinusBooster(BoostType type, int num, AnalyticsParams* analyticDatas = nullptr);
  static void AddBooster(BoostType type, int num, bool raiseEvent = true, AnalyticsParams* analyticDatas = nullptr,
                         CURRENCY_CHANGE_TYPE changeType = CURRENCY_CHANGE_TYPE::EARN);
  // `changeType` is not read.
  static void SetBooster(BoostType type, int num, bool raiseEvent = true, AnalyticsParams* analyticDatas = nullptr,
                         CURRENCY_CHANGE_TYPE changeType = CURRENCY_CHANGE_TYPE::EARN);
};
