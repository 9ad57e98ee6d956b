#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/record.h"
#include "platform/services/fake_services.h"

namespace testing_support {

// Where a player stands when a whole-game test starts. As a JSON profile
// (tests/support/profiles/), every key optional:
//   {"returning": true, "online": false, "hotel": 2, "hotels": {"1": 30, "2": 4},
//    "lives": 2, "gems": 40, "coins": 500, "contentVersion": 5}
struct PlayerProfile {
  // Played before: the start-up runs the content check and opens the map.
  // A first run (false) has no level won anywhere.
  bool returning = false;
  bool online = false;  // the device reaches the network; offline by default
  int hotel = 1;        // the current hotel
  // Hotels unlocked, each with its last level won. A returning player has
  // won at least level 1 of hotel 1.
  std::map<std::string, int> hotels;
  std::optional<int> lives;
  std::optional<int> gems;
  std::optional<int> coins;  // of the current hotel
  // The content version a returning player has installed and the remote
  // configuration announces (the same, so there is nothing to download).
  int contentVersion = 5;

  JSON_FIELDS_BEGIN(PlayerProfile)
  JSON_FIELD(returning)
  JSON_FIELD(online)
  JSON_FIELD(hotel)
  JSON_FIELD(hotels)
  JSON_FIELD(lives)
  JSON_FIELD(gems)
  JSON_FIELD(coins)
  JSON_FIELD(contentVersion)
  JSON_FIELDS_END
};

// Builds a player's starting position and writes it into the run before the
// game is built:
//   Scenario::ReturningPlayer().AtHotel(1, 3).Lives(2).Apply(fakes());
//   Scenario::FromProfile("support/profiles/returning_offline.json").Apply(fakes());
//   app::BuildGame(eng());
class Scenario {
 public:
  static Scenario FirstRun();
  static Scenario ReturningPlayer();
  // A profile under tests/ (a file of tests/support/profiles/ as a rule);
  // an unreadable file or an unknown key fails the test.
  static Scenario FromProfile(const std::string& relative);
  static Scenario FromJson(std::string_view text);

  Scenario& Online();
  Scenario& Offline();
  // The current hotel, unlocked with `levelWon` as its last level won; a
  // returning player.
  Scenario& AtHotel(int hotel, int levelWon);
  Scenario& Lives(int lives);
  Scenario& Gems(int gems);
  Scenario& Coins(int coins);

  const PlayerProfile& profile() const { return profile_; }

  // Stores the position in the run's preference store, sets the current
  // hotel and the device's network, and (returning players) installs and
  // announces the content version. Needs the run's engine and fakes.
  void Apply(services::FakeServices& fakes) const;

 private:
  PlayerProfile profile_;
};

}  // namespace testing_support
