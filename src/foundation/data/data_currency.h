#pragma once

#include "foundation/data/data_item_base.h"

// Gems, lives and boosters ("cr"). The lives item also keeps the texts
// "time_recovery" and "time_unlimit", read with the one-argument getter.
class DataCurrency : public DataItemBase {
 public:
  static constexpr int kDefaultBoosterCount = 3;

  explicit DataCurrency(std::string key) : DataItemBase(std::move(key)) {}

  int Gems() { return GetInt("pg"); }
  void SetGems(int v) { SetInt("pg", v); }
  // Absent: the life cap of the global table.
  int Hearts();
  // Fires HeartChangeEvent after the write.
  void SetHearts(int v);
  int SuperStaff() { return GetInt("spstaff", kDefaultBoosterCount); }
  void SetSuperStaff(int v) { SetInt("spstaff", v); }
  int Rocket() { return GetInt("rocket", kDefaultBoosterCount); }
  void SetRocket(int v) { SetInt("rocket", v); }
  int Genie() { return GetInt("genie", kDefaultBoosterCount); }
  void SetGenie(int v) { SetInt("genie", v); }
  int SuperMachine() { return GetInt("spmc", kDefaultBoosterCount); }
  void SetSuperMachine(int v) { SetInt("spmc", v); }
  int DoubleIncome() { return GetInt("db_income", kDefaultBoosterCount); }
  void SetDoubleIncome(int v) { SetInt("db_income", v); }
  int InfiniteLives() { return GetInt("inf_live", kDefaultBoosterCount); }
  void SetInfiniteLives(int v) { SetInt("inf_live", v); }
  // Packs bought.
  int TotalBuyIAP() { return GetInt("b_iap", 0); }
  void SetTotalBuyIAP(int v) { SetInt("b_iap", v); }
  // Money spent on packs.
  float TotalMoneySpent() { return GetFloat("total_money_s", 0.0f); }
  void SetTotalMoneySpent(float v) { SetFloat("total_money_s", v); }
};
