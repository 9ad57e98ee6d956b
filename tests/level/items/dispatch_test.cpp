// The dispatch of a staff member's queued place to the items there.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/characters/player_controller.h"
#include "level/characters/receptionist_controller.h"
#include "level/floor/positon_check_manager.h"
#include "level/items/interact_item_manager.h"
#include "platform/engine/object.h"
#include "support/engine_fixture.h"

namespace {

using GamePlay::CharacterStatus;
using GamePlay::InteractItemBase;

// An item of the main character's work that takes it or not, and counts offers.
struct Work : InteractItemBase {
  bool takes = false;
  int offers = 0;
  bool WorksForMainChar() const override { return true; }
  bool HandleMainChar() override {
    ++offers;
    return takes;
  }
};

class DispatchTest : public testing_support::EngineTest {
 protected:
  DispatchTest() {
    registry = eng().CreateObject("Floor")->AddComponent<GamePlay::InteractItemManager>();
    player = eng().CreateObject("mainchar")->AddComponent<GamePlay::PlayerController>();
  }
  // A place of two work items under position id `posId`; the first takes the work when `takes`.
  std::vector<Work*> Place(int posId, bool takes) {
    engine::Object* o = eng().CreateObject("place" + std::to_string(posId));
    Work* first = o->AddComponent<Work>();
    Work* second = o->AddComponent<Work>();
    first->takes = takes;
    registry->listInteractItem.emplace_back(second);  // any component of the place stands for it
    registry->listPosInteractId.push_back(posId);
    return {first, second};
  }
  // The main character working the head of a queue of these places.
  void Working(std::vector<int> queue) {
    player->listCachePositionMove = std::move(queue);
    player->SetStatus(CharacterStatus::Working);
  }

  GamePlay::InteractItemManager* registry = nullptr;
  GamePlay::PlayerController* player = nullptr;
};

TEST_F(DispatchTest, EveryItemOfTheFirstPlaceIsOfferedTheWorkAndNoTakerReleasesTheStaffMember) {
  std::vector<Work*> taken = Place(3, true);
  std::vector<Work*> shadowed = Place(3, true);  // the same id again: never reached
  std::vector<Work*> declined = Place(5, false);
  struct Case {
    const char* name;
    int posId;
    CharacterStatus after;
    size_t queueLeft;
  };
  const Case cases[] = {
      {"taken", 3, CharacterStatus::Working, 2},
      {"nobody takes it", 5, CharacterStatus::Free, 1},
      {"no such place", 9, CharacterStatus::Free, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Working({c.posId, 7});
    registry->GetActionMainCharByPosId(c.posId);
    EXPECT_EQ(player->status, c.after);
    EXPECT_EQ(player->listCachePositionMove.size(), c.queueLeft) << "a release drops the head";
  }
  EXPECT_EQ(taken[0]->offers, 1);
  EXPECT_EQ(taken[1]->offers, 1) << "offered after the first took it";
  EXPECT_EQ(shadowed[0]->offers + shadowed[1]->offers, 0);
  EXPECT_EQ(declined[0]->offers, 1);
}

}  // namespace
