/*
 * Fills a PlayerProfile through chained setters or from JSON; the game is untouched until Apply
 * writes the profile into DataManager, the current hotel and the fake services. Problems found
 * while loading a profile are reported as test failures that do not stop the test, and a Scenario
 * is returned all the same.
 */
#include "support/game/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "foundation/data/data_manager.h"
#include "foundation/json/json_utils.h"
#include "foundation/lives/heart_manager.h"
#include "foundation/tables/current_table_global.h"
#include "foundation/tables/model_download.h"
#include "level/game_play_manager.h"
#include "screens/downloads/download_define.h"
#include "support/files.h"

namespace testing_support {

namespace {

// Visitor for PlayerProfile::JsonVisit that gathers field names and ignores the member pointers,
// so the known keys follow the struct's JSON_FIELD list.
struct FieldNames {
  std::set<std::string>* names;
  template <class M, class C>
  void operator()(const char* name, M C::*) {
    names->insert(name);
  }
};

}  // namespace

Scenario Scenario::FirstRun() { return Scenario(); }

Scenario Scenario::ReturningPlayer() {
  Scenario s;
  s.profile_.returning = true;
  return s;
}

Scenario Scenario::FromJson(std::string_view text) {
  Scenario s;
  try {
    const json::Value value = json::Parse(text);
    std::set<std::string> known;
    FieldNames visitor{&known};
    PlayerProfile::JsonVisit(visitor);
    // An unknown key is reported but loading goes on: "gem" for "gems" fails the test instead of
    // quietly leaving the gems unset.
    if (value.is_object())
      for (auto it = value.begin(); it != value.end(); ++it)
        if (!known.count(it.key())) ADD_FAILURE() << "profile: unknown key '" << it.key() << "'";
    s.profile_ = JsonUtils::DeserializeObject<PlayerProfile>(text).value_or(PlayerProfile{});
  } catch (const json::JsonError& e) {
    // A throw comes before the assignment to profile_, so the defaults of a first run remain.
    ADD_FAILURE() << "profile: " << e.what();
  }
  return s;
}

Scenario Scenario::FromProfile(const std::string& relative) {
#ifdef HOTEL_TESTS_DIR
  const std::filesystem::path path = std::filesystem::path(HOTEL_TESTS_DIR) / relative;
#else
  const std::filesystem::path path = relative;
#endif
  const std::string text = ReadFile(path);
  // ReadFile gives the same empty text for a missing file and an empty one, so both fail here.
  if (text.empty()) {
    ADD_FAILURE() << "no profile " << path;
    return Scenario();
  }
  return FromJson(text);
}

Scenario& Scenario::Online() {
  profile_.online = true;
  return *this;
}

Scenario& Scenario::Offline() {
  profile_.online = false;
  return *this;
}

Scenario& Scenario::AtHotel(int hotel, int levelWon) {
  profile_.returning = true;
  profile_.hotel = hotel;
  // Calls add up: AtHotel(1, 30).AtHotel(2, 4) unlocks both hotels and leaves 2 as the current
  // one.
  profile_.hotels[std::to_string(hotel)] = levelWon;
  return *this;
}

Scenario& Scenario::Lives(int lives) {
  profile_.lives = lives;
  return *this;
}

Scenario& Scenario::Gems(int gems) {
  profile_.gems = gems;
  return *this;
}

Scenario& Scenario::Coins(int coins) {
  profile_.coins = coins;
  return *this;
}

void Scenario::Apply(services::FakeServices& fakes) const {
  const PlayerProfile& p = profile_;
  DataManager& data = *DataManager::Get();
  std::map<std::string, int> hotels = p.hotels;
  // Works on the copy, so the profile stays as given. A missing hotel 1 is created as 0 and raised
  // to 1, while a level of 30 stays 30.
  if (p.returning) hotels["1"] = std::max(hotels["1"], 1);
  for (const auto& [id, levelWon] : hotels) {
    auto hotel = data.GetDataHotel(std::stoi(id));
    hotel->SetUnLock(1);
    hotel->SetLevel(levelWon);
  }
  GamePlay::GamePlayManager::currentHotel = p.hotel;
  // Asks whether a value was set, so Lives(0) is stored as no lives, while unset lives, gems and
  // coins leave the stored ones alone.
  if (p.lives) {
    data.currency.SetHearts(*p.lives);
    // Lives below the most come back counting from now.
    if (*p.lives < CurrentTableGlobal().heartMax) HeartManager::SetRecoverTime();
  }
  if (p.gems) data.SetGem(*p.gems);
  if (p.coins) data.GetDataHotel(p.hotel)->SetCoins(*p.coins);

  fakes.reachability->reachability = p.online ? services::NetworkReachability::ReachableViaLocalAreaNetwork
                                              : services::NetworkReachability::NotReachable;
  // A first run gets neither an installed content version nor an announced one.
  if (p.returning) {
    data.download.SetInt(DownloadDefine::RemoteKey, p.contentVersion);
    ModelDownload descriptor;
    descriptor.file_key = DownloadDefine::RemoteKey;
    descriptor.file_name = "remote_list.json";
    descriptor.path_download = "http://127.0.0.1:9/unused";  // the version is installed: nothing is fetched
    descriptor.path_save = "remote_config";
    descriptor.version = p.contentVersion;
    fakes.analytics->SetActiveValue(DownloadDefine::RemoteValueName, JsonUtils::SerializeObject(descriptor));
  }
}

}  // namespace testing_support
