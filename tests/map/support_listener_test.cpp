// The run-long listener: a replaced progress or a logout resets the upgrade
// suggestion's loss counter; keeping the local progress does not.

#include "map/support_listener.h"

#include <gtest/gtest.h>

#include "foundation/events/event_manager.h"
#include "map/upgrade/upgrade_manager.h"
#include "support/engine_fixture.h"

namespace {

class SupportListenerTest : public testing_support::EngineTest {};

TEST_F(SupportListenerTest, AReplacedProgressOrALogoutResetsTheLossCounter) {
  SupportListener::Instance();
  struct Case {
    const char* name;
    std::function<void()> fire;
    int expected;
  };
  const Case cases[] = {
      {"server progress chosen", [] { EventManager::Fire(ServerChooseDataEvent{false}); }, 1},
      {"local progress kept", [] { EventManager::Fire(ServerChooseDataEvent{true}); }, 4},
      {"logout", [] { EventManager::Fire(ServerLogoutEvent{}); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpgradeManager::countLoseTime = 4;
    c.fire();
    EXPECT_EQ(UpgradeManager::countLoseTime.get(), c.expected);
  }
}

}  // namespace
