// Producers and the item visuals chosen by upgrades, on hotel 1's upgrade data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/game_play_manager.h"
#include "level/visuals/collection_item.h"
#include "level/visuals/create_other_item_when_change_state.h"
#include "level/visuals/resource_file.h"
#include "level/visuals/show_food_timer.h"
#include "level/visuals/state_flow.h"
#include "level/visuals/timer_item.h"
#include "level/visuals/upgrade_visibility.h"
#include "platform/engine/object.h"
#include "support/engine_fixture.h"
#include "support/level_driver.h"

namespace item_visuals_test {

using GamePlay::GamePlayManager;

class ItemVisualsTest : public testing_support::EngineTest {
 protected:
  // EXPECT is used because a fatal ASSERT cannot stand in a constructor. Level 9 gets its record
  // before it is entered, and the tests then work on that running level.
  ItemVisualsTest() {
    GamePlay::LevelData record = testing_support::LevelRecord(1, 600, {{1}, {1}, {}, {1}});
    play.UseLevel(9, record);
    EXPECT_TRUE(play.Enter(9));
  }
  // A producer of 2 s cycles whose tray has three slots (and its last child).
  GamePlay::CreateOtherItemWhenChangeState* Producer() {
    // The object stays inactive while its components are added and filled in, so that they find
    // their data when it is activated. The tray has to exist before the producer is given it as
    // target.
    engine::Object* o = eng().CreateObject("urn");
    o->SetActive(false);
    auto* looks = o->AddComponent<GamePlay::CollectionItem>();
    looks->data = {{"idle", {}}, {"brewing", {}}};
    // The two states form a loop, so the end of one brewing leads back to idle and another cycle
    // can follow.
    o->AddComponent<GamePlay::StateFlow>()->data.flowDatas = {{"idle", "brewing"}, {"brewing", "idle"}};
    engine::Object* display = o->CreateChild("Timer");
    auto* timer = display->AddComponent<GamePlay::TimerItem>();
    o->AddComponent<GamePlay::ShowFoodTimer>()->data = GamePlay::ShowFoodTimerInfor{engine::Ref(timer), 2, ""};
    tray = eng().CreateObject("tray");
    for (int i = 0; i < 4; ++i) tray->CreateChild("slot")->SetActive(false);
    auto* producer = o->AddComponent<GamePlay::CreateOtherItemWhenChangeState>();
    producer->target = engine::Ref(tray);
    o->SetActive(true);
    looks->SetAnim("idle");
    // The quantity is set after activation and before DoWorking is called. It matches the three
    // usable slots; the fourth child of the tray is left out.
    producer->upgData = UpgradeData{};
    producer->upgData->quantity = 3;
    return producer;
  }
  // It counts all children, the last one included, so a producer that wrongly used that child
  // would give 4. Producer() must have run first, since the tray is null until then.
  int Shown() const {
    int n = 0;
    for (size_t i = 0; i < tray->childCount(); ++i) n += tray->GetChild(i)->activeSelf() ? 1 : 0;
    return n;
  }

  testing_support::LevelDriver play{driver()};
  engine::Object* tray = nullptr;
};

// Cycles of 2 s are checked 0.05 to 0.15 s after they end, so the checks do not fall on the
// boundary itself.
TEST_F(ItemVisualsTest, AProducerFillsItsTrayOneObjectPerCycleAndStartsAgainWhenOneIsTaken) {
  GamePlay::CreateOtherItemWhenChangeState* producer = Producer();
  producer->DoWorking();
  play.Advance(2.05);
  EXPECT_EQ(Shown(), 1);
  EXPECT_TRUE(producer->isWorking) << "the next cycle started at once";
  // The second cycle is 0.05 s old here. Unpaused, 5 s would complete two more objects; held, it
  // still needs 1.95 s afterwards, and the third cycle ends 3.95 s after the level resumes, within
  // the 4.1 s.
  play.level()->PauseGame(false);
  play.Advance(5);
  EXPECT_EQ(Shown(), 1) << "paused with the level";
  play.level()->UnPause();
  play.Advance(4.1);
  EXPECT_EQ(Shown(), 3);
  EXPECT_FALSE(producer->isWorking) << "full: it rests";
  EXPECT_FALSE(tray->GetChild(3)->activeSelf()) << "the tray's last child is no slot";

  // Hiding a slot object stands for taking it. The tray drops to 2, so a single cycle fills it
  // again and the producer rests.
  tray->GetChild(0)->SetActive(false);
  producer->DoWorking();
  play.Advance(2.05);
  EXPECT_EQ(Shown(), 3);
  EXPECT_FALSE(producer->isWorking) << "one cycle refilled it";

  for (int i = 0; i < 3; ++i) tray->GetChild(i)->SetActive(false);
  producer->DoWorking();
  // The Genie comes while a cycle is running. When that cycle ends it finds no free slot, and it
  // must neither show the tray's last child, which would make 4, nor start another cycle.
  play.level()->UsingGenie();
  EXPECT_EQ(Shown(), 3) << "the Genie fills the tray at once";
  play.Advance(2.05);
  EXPECT_EQ(Shown(), 3) << "the running cycle adds nothing more";
  EXPECT_FALSE(producer->isWorking);
}

TEST_F(ItemVisualsTest, ObjectsAreShownByTheirUpgradesUnlockLevelAndUpgradeLevel) {
  // Hotel 1's coffee machine unlocks at level 4 and is at upgrade level 1.
  struct Case {
    const char* name;
    int level;
    std::string config;
    // With -1 the unlock level decides. Any other value asks for that upgrade level instead, and
    // the unlock level no longer matters: the machine shows at level 2 when 1 is asked for.
    // Without an unlock row the item shows even though 2 is asked for.
    int exactly;
    bool invert;
    bool shown;
  };
  const Case cases[] = {
      {"unlocked", 9, "coffee_machine", -1, false, true},
      {"below the unlock level", 2, "coffee_machine", -1, false, false},
      {"below, inverted", 2, "coffee_machine", -1, true, true},
      {"at upgrade level 1", 2, "coffee_machine", 1, false, true},
      {"not at upgrade level 2", 9, "coffee_machine", 2, false, false},
      {"at 1, inverted", 9, "coffee_machine", 1, true, false},
      {"no unlock row", 2, "no_such_item", 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The level is set before the object is activated, so the rule finds it when it makes its
    // choice.
    GamePlayManager::currentLevel = c.level;
    engine::Object* o = eng().CreateObject("item");
    o->SetActive(false);
    auto* rule = o->AddComponent<GamePlay::ActiveItemByUpgrade>();
    rule->upgradeConfig = c.config;
    rule->requireExactlyUpgradeLevel = c.exactly;
    rule->invert = c.invert;
    o->SetActive(true);
    // Hidden means a scale of 0, so the scale is read rather than the active flag.
    EXPECT_EQ(o->transform()->localScale().x, c.shown ? 1 : 0);
  }
  struct Unlock {
    int level;
    const char* config;
    bool shown, unlocked;
  };
  // Level 4 is the unlock level itself, which already counts as unlocked. The empty name has no
  // row to look up.
  for (const Unlock& u : {Unlock{2, "coffee_machine", false, false}, Unlock{4, "coffee_machine", true, true},
                          Unlock{2, "", true, false}}) {
    SCOPED_TRACE(std::to_string(u.level) + " " + u.config);
    GamePlayManager::currentLevel = u.level;
    engine::Object* o = eng().CreateObject("resource");
    o->SetActive(false);
    auto* resource = o->AddComponent<GamePlay::ResourceFile>();
    resource->upgradeByConfigName = u.config;
    auto* unlock = eng().CreateObject("unlock");
    // Both objects get their config name while inactive and are activated together, so the two
    // components can be compared under the same level.
    unlock->SetActive(false);
    unlock->AddComponent<GamePlay::UnlockItemByConfig>()->unlockItemBy = u.config;
    o->SetActive(true);
    unlock->SetActive(true);
    EXPECT_EQ(o->transform()->localScale().x, u.shown ? 1 : 0);
    EXPECT_EQ(resource->ItemIsUnlock(), u.unlocked) << "without a row: shown but locked";
    EXPECT_EQ(unlock->transform()->localScale().x, u.shown ? 1 : 0);
  }
}

}  // namespace item_visuals_test
