/*
 * Reads and changes the gem, coin and booster balances held by DataManager. A change reads the
 * balance, writes the new one, reads it back, and passes both readings to Track along with the
 * caller's number. Booster sums are worked out here and written through StoreBooster, while gem
 * and coin sums are left to DataManager. Coin reads go through GetCoin, so a change to hotel 1
 * also triggers its takeover of old region coins.
 */
#include "foundation/currency/currency_manager.h"

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/data/data_manager.h"
#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "map/achievements/achievement_manager.h"
#include "online/analytics/game_analytics.h"
#include "online/analytics/game_analytics_catalogue.h"

namespace {

DataManager& Data() { return *DataManager::Get(); }

// Signed overflow is undefined in C++, so the sum is taken unsigned and wraps: 2147483647 plus 1
// gives -2147483648.
int Plus(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int Minus(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

// A type outside the six changes nothing.
void StoreBooster(BoostType type, int value) {
  DataCurrency& c = Data().currency;
  // Without a default case, compilers that check enum switches can warn when a booster is added to
  // BoostType but not here.
  switch (type) {
    case BoostType::SuperStaff:
      c.SetSuperStaff(value);
      break;
    case BoostType::Rocket:
      c.SetRocket(value);
      break;
    case BoostType::Genie:
      c.SetGenie(value);
      break;
    case BoostType::SuperMachines:
      c.SetSuperMachine(value);
      break;
    case BoostType::DoubleIncome:
      c.SetDoubleIncome(value);
      break;
    case BoostType::InfiniteLives:
      c.SetInfiniteLives(value);
      break;
  }
}

void Track(const char* eventName, AnalyticsParams* analyticDatas, int valueChange, int after, int before,
           std::optional<int> hotelId = std::nullopt) {
  // Used only when the caller passes no dictionary; it has to live until TrackEvent returns,
  // because `params` refers to it.
  AnalyticsParams fresh;
  AnalyticsParams& params = analyticDatas ? *analyticDatas : fresh;
  GameAnalytics::AddCurrencyParams(params, valueChange, after, before, hotelId);
  GameAnalytics::TrackEvent(eventName, &params);
}

}  // namespace

int CurrencyManager::GetGem() { return Data().GetGem(); }

int CurrencyManager::GetCoin(int hotelId) {
  if (hotelId == 1) {
    const int legacy = Data().GetCoinRegion(1);
    // With 300 in region 1 and 50 on hotel 1, the hotel ends at 350 and the region at 0, so the
    // next call finds nothing to move. A zero or negative region amount stays where it is.
    if (legacy > 0) {
      Data().AddCoin(1, legacy);
      Data().SetCoinRegion(1, 0);
    }
  }
  return Data().GetCoin(hotelId);
}

int CurrencyManager::GetBoosterQuantity(BoostType type) {
  DataCurrency& c = Data().currency;
  switch (type) {
    case BoostType::SuperStaff:
      return c.SuperStaff();
    case BoostType::Rocket:
      return c.Rocket();
    case BoostType::Genie:
      return c.Genie();
    case BoostType::SuperMachines:
      return c.SuperMachine();
    case BoostType::DoubleIncome:
      return c.DoubleIncome();
    case BoostType::InfiniteLives:
      return c.InfiniteLives();
  }
  // Because StoreBooster ignores such a type too, adding to it stores nothing, yet still sends its
  // analytics event with 0 before and after.
  return 0;
}

void CurrencyManager::AddGem(int num, bool raiseEvent, AnalyticsParams* analyticDatas) {
  const int before = GetGem();
  Data().AddGem(num);
  const int after = GetGem();
  if (raiseEvent) EventManager::Fire(GemChangeEvent{});
  Track(GameAnalytics::Events::GemChange, analyticDatas, num, after, before);
}

void CurrencyManager::SetGem(int num, bool raiseEvent, AnalyticsParams* analyticDatas) {
  const int before = GetGem();
  Data().SetGem(num);
  const int after = GetGem();
  if (raiseEvent) EventManager::Fire(GemChangeEvent{});
  // For a forced set, the number passed as the change is the new balance itself, not the
  // difference.
  Track(GameAnalytics::Events::GemForceSet, analyticDatas, num, after, before);
}

void CurrencyManager::CostGem(int num, AnalyticsParams* analyticDatas) {
  const int before = GetGem();
  Data().CostGem(num);
  const int after = GetGem();
  EventManager::Fire(GemChangeEvent{});
  // A cost is passed as a positive number under the same event name as a gain: CostGem(30) on 100
  // gems passes 30, with 70 after and 100 before. The direction shows only in the two balances.
  Track(GameAnalytics::Events::GemChange, analyticDatas, num, after, before);
}

void CurrencyManager::SetCoin(int hotelId, int num, bool, AnalyticsParams* analyticDatas) {
  // This read also matters for hotel 1: it moves leftover region coins first. Without it, the read
  // after the set would add them on top of `num`.
  const int before = GetCoin(hotelId);
  Data().SetCoin(hotelId, num);
  const int after = GetCoin(hotelId);
  EventManager::Fire(CoinChangeEvent{});
  Track(GameAnalytics::Events::CoinForceSet, analyticDatas, num, after, before, hotelId);
}

void CurrencyManager::AddCoin(int regionId, int num, bool raiseEvent, AnalyticsParams* analyticDatas) {
  const int before = GetCoin(regionId);
  Data().AddCoin(regionId, num);
  const int after = GetCoin(regionId);
  // Tracked before firing, so if a listener changes coins in turn, its analytics event follows
  // this one.
  Track(GameAnalytics::Events::CoinChange, analyticDatas, num, after, before, regionId);
  if (raiseEvent) EventManager::Fire(CoinChangeEvent{});
}

void CurrencyManager::CostCoin(int regionId, int num, AnalyticsParams* analyticDatas) {
  const int before = GetCoin(regionId);
  Data().CostCoin(regionId, num);
  const int after = GetCoin(regionId);
  EventManager::Fire(CoinChangeEvent{});
  Track(GameAnalytics::Events::CoinChange, analyticDatas, num, after, before, regionId);
}

void CurrencyManager::MinusBooster(BoostType type, int num, AnalyticsParams* analyticDatas) {
  const int before = GetBoosterQuantity(type);
  // There is no floor: spending 5 out of 3 stores -2.
  StoreBooster(type, Minus(before, num));
  AchievementManager::CountUsingBoost(num);
  EventManager::Fire(BoostChangeEvent{});
  // Read after the event, unlike for gems and coins, so a change made by a listener during Fire is
  // included in this value.
  const int after = GetBoosterQuantity(type);
  Track(GameAnalytics::Events::BoostSpent, analyticDatas, num, after, before);
}

void CurrencyManager::AddBooster(BoostType type, int num, bool raiseEvent, AnalyticsParams* analyticDatas,
                                 CURRENCY_CHANGE_TYPE changeType) {
  const int before = GetBoosterQuantity(type);
  StoreBooster(type, Plus(before, num));
  if (raiseEvent) EventManager::Fire(BoostChangeEvent{});
  const int after = GetBoosterQuantity(type);
  // Only PURCHASE selects the purchase event; every other change type is reported as earned.
  Track(changeType == CURRENCY_CHANGE_TYPE::PURCHASE ? GameAnalytics::Events::BoostPurchase
                                                     : GameAnalytics::Events::BoostEarn,
        analyticDatas, num, after, before);
}

void CurrencyManager::SetBooster(BoostType type, int num, bool raiseEvent, AnalyticsParams* analyticDatas,
                                 CURRENCY_CHANGE_TYPE) {
  const int before = GetBoosterQuantity(type);
  // Stores `num` as it is, so the earlier count matters only for the analytics event.
  StoreBooster(type, num);
  if (raiseEvent) EventManager::Fire(BoostChangeEvent{});
  const int after = GetBoosterQuantity(type);
  Track(GameAnalytics::Events::BoostForceSet, analyticDatas, num, after, before);
}
