/*
 * Checks the rule that decides whether the game is online: a verifier with the status NetVerified
 * is enough by itself, otherwise the reachability reported by the system decides. The fixture puts
 * verifiers into the scene, and a fake service plays the system's answer or its failure. The
 * manager keeps its verifier in a static reference, which the tests set or clear before they ask;
 * waking the manager is what searches the scene for one.
 */
#include "online/device/internet_manager.h"

#include <gtest/gtest.h>

#include <optional>

#include "foundation/utils/game_utils_misc.h"
#include "support/engine_fixture.h"

namespace {

using Status = services::InternetReachabilityVerifier::Status;
using services::NetworkReachability;

class InternetManagerTest : public testing_support::EngineTest {
 protected:
  // Each call adds another object, so verifiers of earlier table rows stay in the scene; the
  // manager's static reference decides which one counts.
  services::InternetReachabilityVerifier* AddVerifier(Status status) {
    auto* v = eng().CreateObject("Verifier")->AddComponent<services::InternetReachabilityVerifier>();
    v->SetStatus(status);
    return v;
  }
};

TEST_F(InternetManagerTest, AConfirmedConnectionOrAnyReportedNetworkCountsAsOnline) {
  struct Case {
    const char* name;
    std::optional<Status> verifier;  // nothing: no verifier in the scene
    NetworkReachability system;
    bool systemFails;
    bool expected;
  } cases[] = {
      {"no verifier, no network", std::nullopt, NetworkReachability::NotReachable, false, false},
      {"no verifier, local network", std::nullopt, NetworkReachability::ReachableViaLocalAreaNetwork, false, true},
      {"no verifier, carrier data", std::nullopt, NetworkReachability::ReachableViaCarrierDataNetwork, false, true},
      {"no verifier, system fails", std::nullopt, NetworkReachability::ReachableViaLocalAreaNetwork, true, false},
      {"pending, local network", Status::PendingVerification, NetworkReachability::ReachableViaLocalAreaNetwork, false,
       true},
      {"pending, no network", Status::PendingVerification, NetworkReachability::NotReachable, false, false},
      {"offline, carrier data", Status::Offline, NetworkReachability::ReachableViaCarrierDataNetwork, false, true},
      {"mismatch, no network", Status::Mismatch, NetworkReachability::NotReachable, false, false},
      {"verified, no network", Status::NetVerified, NetworkReachability::NotReachable, false, true},
      {"verified, system fails", Status::NetVerified, NetworkReachability::NotReachable, true, true},
  };
  for (const auto& c : cases) {
    InternetManager::internetReachabilityVerifier = c.verifier ? AddVerifier(*c.verifier) : nullptr;
    fakes().reachability->reachability = c.system;
    fakes().reachability->fail = c.systemFails;
    // A failing system query counts as no network: the fourth row names a local network and still
    // expects false, while the last row stays online through its verifier.
    EXPECT_EQ(InternetManager::Instance()->HasInternet(), c.expected) << c.name;
    EXPECT_EQ(GameUtils::HasInternet(), c.expected) << c.name;
  }
}

TEST_F(InternetManagerTest, WakingFindsTheScenesVerifierAndFollowsItsStatus) {
  auto* verifier = AddVerifier(Status::PendingVerification);
  // Cleared before the first Instance() so that waking has to find the component by itself; a
  // reference already set would hide a failed search.
  InternetManager::internetReachabilityVerifier = nullptr;
  // With no system network, the change from false to true below can come only from the verifier's
  // status.
  fakes().reachability->reachability = NetworkReachability::NotReachable;
  auto* manager = InternetManager::Instance();
  EXPECT_EQ(InternetManager::internetReachabilityVerifier.get(), verifier);
  EXPECT_FALSE(manager->HasInternet());
  verifier->SetStatus(Status::NetVerified);
  EXPECT_TRUE(manager->isNetVerified());
  EXPECT_TRUE(manager->HasInternet());
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(InternetManagerTest, WithoutAVerifierOneErrorLineAndTheSystemAlone) {
  InternetManager::internetReachabilityVerifier = nullptr;
  auto* manager = InternetManager::Instance();
  // A scene without a verifier is reported once but is not fatal, as the system's answer still
  // works below.
  EXPECT_EQ(log().Errors().size(), 1u);
  EXPECT_TRUE(log().Contains("no reachability verifier"));
  fakes().reachability->reachability = NetworkReachability::ReachableViaCarrierDataNetwork;
  EXPECT_TRUE(manager->HasInternet());
}

}  // namespace
