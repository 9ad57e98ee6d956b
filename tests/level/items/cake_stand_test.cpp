// Hotel 2's cake stand and counter, on its installed floor: the main
// character refills the stand with a cake in hand, the receptionist serves
// a slice from it to the head of the cake line after the counter's work time.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/data/data_manager.h"
#include "level/characters/player_controller.h"
#include "level/characters/receptionist_controller.h"
#include "level/game_play_data_manager.h"
#include "level/items/interact_to_fill_up.h"
#include "level/items/item_fill_up_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/resources/paths.h"
#include "support/engine_fixture.h"
#include "support/hotel_download.h"
#include "support/level_driver.h"
#include "support/temp_dir.h"

namespace cake_stand_test {

using GamePlay::CharacterStatus;
using GamePlay::PlayerController;
using GamePlay::ReceptionistController;
using testing_support::GuestView;
using testing_support::LevelDriver;

// Hotel 2 is installed into a temporary folder and its cake stand is played through the level
// driver. Enter starts level 3 with one guest whose order has counts at the last two positions
// alone. The main character carries a cake from the display to the stand, which raises Stock, and
// a tap on the counter sends the receptionist to sell one slice of it. The tests tap positions,
// let game time run until a condition holds, and compare stock, gold and the guest's bubble.
// Upgrade levels and timings are set before Enter.
constexpr int kCakeDisplay = 16, kCounter = 21, kStand = 22;
constexpr int kCakeUpgradeId = 6;  // cake_display in hotel 2's upgrade configuration

class CakeStandTest : public testing_support::EngineTest {
 protected:
  testing_support::TempDir data;
  CakeStandTest() {
    // The path has to be set and the hotel installed before the driver is built for hotel 2.
    engine::Paths::SetPersistentDataPath(data.path());
    EXPECT_EQ(testing_support::InstallHotelDownload(2, data.path()), "");
    play_.emplace(driver(), 2);
  }
  // Level 3 (the stand shows from it) with one guest who only buys a slice.
  void Enter(const std::string& timing = "easy") {
    Play().UseLevel(3, testing_support::LevelRecord(1, 600, {{}, {}, {}, {}, {1}, {1}}, timing));
    ASSERT_TRUE(Play().Enter(3));
    ASSERT_NE(Stand(), nullptr);
  }
  static GamePlay::InteractToFillUp* Stand() { return engine::FindObjectOfType<GamePlay::InteractToFillUp>(); }
  // Stock is the sum over all sets of the stand, looked up afresh at each call.
  static int Stock() {
    int n = 0;
    for (const auto& set : Stand()->itemFillDatas) n += set->CountInStock();
    return n;
  }
  static PlayerController* Player() { return PlayerController::Instance(); }
  static ReceptionistController* Desk() { return ReceptionistController::Instance(); }
  // With no guest on the floor this gives a default view, so conditions can be polled before the
  // guest arrives and after they leave.
  GuestView First() { return Play().Guests().empty() ? GuestView{} : Play().Guests().front(); }
  bool UntilInLine() {
    return Play().AdvanceUntil([&] { return First().queue == "cake_slice" && First().bubbleShowing; }, 30);
  }
  // The cake must be in hand before the stand is tapped, or the stand refuses. The last wait ends
  // with the first slice in stock.
  void Refill() {
    ASSERT_TRUE(Play().TapPosition(kCakeDisplay));
    ASSERT_TRUE(Play().AdvanceUntil([] { return Player()->CheckHasItem("cake"); }, 20));
    ASSERT_TRUE(Play().TapPosition(kStand));
    ASSERT_TRUE(Play().AdvanceUntil([] { return Stock() > 0; }, 10));
  }

  // Being optional, the driver can wait for the constructor's body, which installs the hotel
  // first. It is declared after the temporary folder and so is destroyed before it.
  std::optional<LevelDriver> play_;
  LevelDriver& Play() { return *play_; }
};

TEST_F(CakeStandTest, TheStandStartsEmptyRefusesAnEmptyHandAndIsFilledByACake) {
  Enter();
  EXPECT_EQ(Stock(), 0) << "a display starts empty";
  ASSERT_TRUE(Play().TapPosition(kStand));
  ASSERT_TRUE(Play().AdvanceUntil([] { return Player()->bubble->IsShowing(); }, 10)) << "no cake in hand";
  EXPECT_EQ(Player()->bubble->Picture(), "cake-1");
  // The refusal has to end and free the main character before the second half of the test starts
  // with a cake.
  ASSERT_TRUE(Play().AdvanceUntil([] { return Player()->status == CharacterStatus::Free; }, 5));
  EXPECT_EQ(Stock(), 0);

  ASSERT_TRUE(Play().TapPosition(kCakeDisplay));
  ASSERT_TRUE(Play().AdvanceUntil([] { return Player()->CheckHasItem("cake"); }, 20));
  // Tapped twice: the first refill clears the second entry.
  ASSERT_TRUE(Play().TapPosition(kStand));
  ASSERT_TRUE(Play().TapPosition(kStand));
  ASSERT_TRUE(Play().AdvanceUntil([] { return Stock() > 0; }, 10));
  EXPECT_EQ(Stock(), 2) << "the set of upgrade level 1 holds two slices";
  // Both hands are listed, and an empty name stands for an empty hand.
  EXPECT_EQ(Player()->HeldItems(), (std::vector<std::string>{"", ""})) << "the cake went onto the stand";
  EXPECT_TRUE(Player()->listCachePositionMove.empty());
  EXPECT_EQ(Player()->status, CharacterStatus::Free);
}

struct ServeCase {
  const char* name;
  bool stocked;
  // The short patience of 1 + 1 + 1 + 0.5 adds up to 3.5 s, longer than the walk of about 2 s but
  // shorter than walk and work together, about 4 s. The bubble therefore goes while the
  // receptionist is working.
  TimeOrder patience;  // of the guest's order in the cake line
  bool served;
};

class CounterServe : public CakeStandTest, public testing::WithParamInterface<ServeCase> {};

TEST_P(CounterServe, PaysAndTakesASliceOnlyWhenInStockAndInTime) {
  const ServeCase& c = GetParam();
  // This is a copy, so changing its patience leaves the "easy" timing itself as it was.
  TimeConfig timing = GamePlay::GamePlayDataManager::generalData->configType["easy"];
  timing.timeOrderRoom = c.patience;
  // The timing is stored under the name that the level record built by Enter then asks for.
  LevelDriver::UseTiming("cake", timing);
  Enter("cake");
  ASSERT_TRUE(UntilInLine());
  // The stand is filled directly because carrying a cake there would use up the waiting guest's
  // patience.
  if (c.stocked)
    for (const auto& set : Stand()->itemFillDatas) set->ShowAll();
  const int gold = Play().Counters().gold;
  // Stock is noted after the stand was filled, so a sale shows as exactly one less.
  const int stock = Stock();
  ASSERT_TRUE(Play().TapPosition(kCounter));
  // The receptionist must be seen Working first; otherwise the later wait for Free could be met by
  // the state before the tap.
  ASSERT_TRUE(Play().AdvanceUntil([] { return Desk()->status == CharacterStatus::Working; }, 1));
  if (c.stocked) {
    ASSERT_TRUE(Play().AdvanceUntil([] { return Desk()->currSkeleton->startingAnimation == "Job"; }, 10));
    EXPECT_TRUE(First().bubbleShowing) << "the work starts while the guest waits";
  }
  ASSERT_TRUE(Play().AdvanceUntil([] { return Desk()->status == CharacterStatus::Free; }, 15));
  if (c.served) {
    EXPECT_GT(Play().Counters().gold, gold) << "the slice is paid";
    EXPECT_EQ(Stock(), stock - 1) << "one slice left the stand";
    EXPECT_FALSE(First().bubbleShowing);
  } else {
    EXPECT_EQ(Play().Counters().gold, gold);
    EXPECT_EQ(Stock(), stock) << "no slice is used";
  }
}

// The receptionist walks about 2 s, then works 2 s: a short patience ends first.
const ServeCase kServes[] = {
    {"InTime", true, {20, 20, 20, 20}, true},
    {"OutOfStock", false, {20, 20, 20, 20}, false},
    {"BubbleGoneDuringTheWork", true, {1, 1, 1, 0.5f}, false},
};
// The case name becomes the last part of the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CounterServe, testing::ValuesIn(kServes),
                         [](const testing::TestParamInfo<ServeCase>& info) { return info.param.name; });

class StandLooks : public CakeStandTest, public testing::WithParamInterface<int> {};

TEST_P(StandLooks, TheGlassCoverShowsFromUpgradeLevelThreeAndEachLevelHoldsOneSliceMore) {
  const int level = GetParam();
  auto hotel = DataManager::Get()->GetDataHotel(2);
  auto model = hotel->upgrade.GetModel(kCakeUpgradeId);
  model->level = level;
  model->claim_dv = 1;
  // The upgrade is saved before Enter, so the floor is entered with it already in the hotel's
  // data.
  hotel->upgrade.SaveModel(model);
  Enter();
  const engine::Object* glass = testing_support::FindFloorObject("Glass");
  ASSERT_NE(glass, nullptr);
  EXPECT_EQ(glass->activeSelf(), level >= 3);
  Refill();
  // Level 1 gives 2 slices and level 3 gives 4. Refill stops waiting at the first slice, so the
  // whole set has to appear in one go.
  EXPECT_EQ(Stock(), level + 1);
}

INSTANTIATE_TEST_SUITE_P(UpgradeLevels, StandLooks, testing::Values(1, 2, 3));

}  // namespace cake_stand_test
