// The delivery claim popup: the hand-over of each claimable item, the two
// announcements at Claim, deliveries that become due meanwhile, the ways it
// ends, and the map's "upgrade delivered" step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/utils/date_time_utils.h"
#include "platform/engine/clock.h"
#include "screens/resources/resource_manager.h"
#include "upgrade_popup_test_support.h"

namespace {

using namespace upgrade_popup_test;

// What the popup showed while it ran: the box's animations and the item
// names, each as it changed.
struct Showing {
  std::vector<std::string> animations;
  std::vector<std::string> names;
};

// Tests here plant deliveries straight in the save with Delivering instead of buying them, open
// the popup, play the hand-over and then read three records: the saved claim_dv, the announcements
// in heard and the count of finish callbacks.
class UpgradeClaimTest : public UpgradePopupTest {
 protected:
  void SetUp() override {
    UpgradePopupTest::SetUp();
    heard = eng().CreateObject("heard")->AddComponent<Announcements>();
  }
  // Item `id` owns `level`, bought and arriving `inSeconds` from now.
  static void Delivering(int id, int level, int inSeconds) {
    std::shared_ptr<UpgradeModel> model = Model(id);
    model->level = level;
    model->claim_dv = 0;
    // Zero or a negative offset makes the delivery due already, a positive one leaves it on its
    // way: -5 arrived five seconds ago, 2 arrives in two seconds.
    model->time_dv = DateTimeUtils::ToStoredText(engine::DeviceClock::LocalNow().AddSeconds(inSeconds));
    DataManager::Get()->GetDataHotel(1)->upgrade.SaveModel(model);
  }
  UpgradeClaimController* OpenClaim(const std::string& path = UIConstants::UIUpgradeClaim) {
    // The list is taken at opening time, so a delivery that becomes due later is not in it and has
    // to be picked up by the popup itself. Init has already claimed the first item when OpenClaim
    // returns.
    UIPopup* popup = popups().OpenPopup(path, [this](UIPopup* p) {
      if (auto* claim = dynamic_cast<UpgradeClaimController*>(p))
        claim->Init(
            UpgradeUtils::GetListItemsNeedClaim(1), [this] { ++finished; }, 1, nullptr);
    });
    return dynamic_cast<UpgradeClaimController*>(popup);
  }
  // Runs the popup until its Claim button shows (or `seconds` pass), noting what it showed.
  Showing RunToClaim(UpgradeClaimController* claim, double seconds = 15) {
    Showing seen;
    // After a first Claim the old name can still be on the panel; starting from it keeps it out of
    // the second run's names, where just the new item counts.
    std::string lastName = claim->panelObject->activeSelf() ? claim->txtName->text : "";  // still up from before
    // Samples every 0.05 seconds, at most about 300 times with the default 15. The button is
    // checked before each step, so a popup already at its button gives an empty result.
    for (double t = 0; t < seconds && !claim->btnClaim->gameObject()->activeSelf(); t += 0.05) {
      RunFor(0.05);
      const engine::TrackEntry* track = claim->boxObject->animationState().GetCurrent(0);
      const std::string animation = claim->boxObject->gameObject()->activeSelf() && track ? track->animation : "";
      // Repeats in a row collapse into one entry, so two items both unpacked with unbox2 leave a
      // single unbox2 in the list.
      if (!animation.empty() && (seen.animations.empty() || seen.animations.back() != animation))
        seen.animations.push_back(animation);
      const std::string name = claim->panelObject->activeSelf() ? claim->txtName->text : "";
      if (!name.empty() && name != lastName) seen.names.push_back(lastName = name);
    }
    return seen;
  }

  Announcements* heard = nullptr;
  int finished = 0;
};

// The order follows the item list backwards, not the arrival times: items 1, 2 and 4 are due 0, -5
// and -1 seconds from now, yet they appear as 4, 2, 1. Sorting by arrival in either direction
// would give 2, 4, 1 or 1, 4, 2.
TEST_F(UpgradeClaimTest, ThreeDeliveriesAreHandedOverLastFirstAndClaimAnnouncesEachOnce) {
  DataManager::Get()->GetDataHotel(1)->SetLevel(5);  // the sofa unlocked
  Delivering(1, 2, 0);
  Delivering(2, 2, -5);
  Delivering(4, 2, -1);
  UpgradeClaimController* claim = OpenClaim();
  ASSERT_NE(claim, nullptr);
  // Read straight after opening: the first item shown is claimed at once, while the others keep 0
  // until their own turn.
  EXPECT_EQ(Model(4)->claim_dv, 1) << "saved as claimed the moment it is shown";
  EXPECT_EQ(Model(2)->claim_dv, 0);
  RunFor(0.6);
  EXPECT_EQ(claim->imgCar->transform()->localPosition(), claim->carEndPos) << "the car has come";

  Showing seen = RunToClaim(claim);
  EXPECT_EQ(seen.animations, (std::vector<std::string>{"unbox", "unbox2", "idle"}))
      << "unbox once, then unbox2 for each later item, idle after the last";
  EXPECT_EQ(seen.names, (std::vector<std::string>{"Upgrade/upgr_1_4", "Guest Rooms", "Check-in Desk"}));
  EXPECT_EQ(claim->imgCar->transform()->localPosition(), claim->carEndPos) << "the car came once";
  EXPECT_TRUE(heard->heard.empty()) << "nothing announced before Claim";
  EXPECT_EQ(Model(1)->claim_dv, 1);

  ASSERT_TRUE(Press(claim->btnClaim));
  // Calls the handler directly instead of going through the button, so the popup itself must
  // ignore it; otherwise the six announcements or the finish would come twice.
  claim->OnClickBtnClaim();  // a second press while it closes
  RunFor(0.5);
  EXPECT_EQ(heard->heard, (std::vector<std::string>{"ui 4", "item 4 lobby_sofa 1", "ui 2", "item 2 room_1 1", "ui 1",
                                                    "item 1 checkin_desk 1"}));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(UpgradeClaimController::Instance(), nullptr);
}

// Item 2 is two seconds away when the popup opens, so the opening list holds item 1 alone. By the
// Claim press it must be due, and the popup then starts over with it instead of finishing.
TEST_F(UpgradeClaimTest, ADeliveryThatArrivesWhileThePopupRunsIsShownAfterClaimInTheSamePopup) {
  Delivering(1, 2, 0);
  Delivering(2, 2, 2);
  UpgradeClaimController* claim = OpenClaim();
  Showing first = RunToClaim(claim);
  EXPECT_EQ(first.names, std::vector<std::string>{"Check-in Desk"});
  ASSERT_TRUE(Press(claim->btnClaim));
  EXPECT_EQ(finished, 0);
  Showing second = RunToClaim(claim);
  // The box is open already, so the second hand-over starts with unbox2 and plays no unbox.
  EXPECT_EQ(second.animations, (std::vector<std::string>{"unbox2", "idle"}));
  EXPECT_EQ(second.names, std::vector<std::string>{"Guest Rooms"});
  ASSERT_TRUE(Press(claim->btnClaim));
  RunFor(0.5);
  EXPECT_EQ(heard->heard, (std::vector<std::string>{"ui 1", "item 1 checkin_desk 1", "ui 2", "item 2 room_1 1"}));
  EXPECT_EQ(finished, 1);
}

TEST_F(UpgradeClaimTest, HoweverThePopupEndsWhatItClaimedIsAnnouncedAndItsChainGoesOnOnce) {
  // The same popup with a close button and a backdrop, and one without a Claim button.
  std::string withClose = R"json({"name": "C", "components": [{"type": "Canvas"},
    {"type": "UpgradeClaimController", "fields": {"btnClaim": {"ref": "claim"}, "btnClose": {"ref": "close"},
     "btnOutSide": {"ref": "backdrop"}, "boxObject": {"ref": "box"}, "panelObject": {"ref": "panel"}, "txtName": {"ref": "name"}}}],
    "children": [
      {"name": "Backdrop", "components": [{"type": "Image", "id": "backdropImage"}, {"type": "Button", "id": "backdrop"}]},
      {"name": "Box", "components": [{"type": "SkeletonGraphic", "id": "box", "fields": {"skeletonDataAsset": "Skeletons/UpgradeBox"}}]},
      {"name": "Panel", "id": "panel", "children": [{"name": "Name", "components": [{"type": "Text", "id": "name"}]}]},
      {"name": "BtnClaim", "active": false, "components": [{"type": "Image"}, {"type": "Button", "id": "claim"}]},
      {"name": "BtnClose", "components": [{"type": "Image"}, {"type": "Button", "id": "close"}]}]})json";
  WriteTemplate("Test/ClaimWithClose", withClose);
  WriteTemplate("Test/ClaimWithoutButton", R"json({"name": "C", "components": [{"type": "Canvas"},
    {"type": "UpgradeClaimController"}]})json");
  struct Case {
    const char* name;
    const char* path;
    const char* how;  // "claim", "close", "outside" or "" (it ends by itself)
    bool anything;    // a delivery to claim
    std::vector<std::string> heard;
  } cases[] = {
      {"nothing to claim", "Test/ClaimWithClose", "", false, {}},
      {"claim", "Test/ClaimWithClose", "claim", true, {"ui 1", "item 1 checkin_desk 1"}},
      {"close during the hand-over", "Test/ClaimWithClose", "close", true, {"ui 1", "item 1 checkin_desk 1"}},
      {"backdrop during the hand-over", "Test/ClaimWithClose", "outside", true, {"ui 1", "item 1 checkin_desk 1"}},
      {"no Claim button", "Test/ClaimWithoutButton", "", true, {"ui 1", "item 1 checkin_desk 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh run for each case, with a new listener and a counter at 0, keeps the outcome of one
    // case out of the next.
    NewRun();
    heard = eng().CreateObject("heard")->AddComponent<Announcements>();
    finished = 0;
    if (c.anything) Delivering(1, 2, 0);
    UpgradeClaimController* claim = OpenClaim(c.path);
    ASSERT_NE(claim, nullptr);
    Step();  // buttons are wired at the first frame
    const std::string how = c.how;
    if (how == "claim") {
      driver().RunUntil([&] { return claim->btnClaim->gameObject()->activeSelf(); }, 10);
      ASSERT_TRUE(Press(claim->btnClaim));
    } else if (how == "close") {
      ASSERT_TRUE(Press(claim->btnClose));
    } else if (how == "outside") {
      ASSERT_TRUE(Press(claim->btnOutSide));
    }
    // Long enough for a popup nobody closes to end by itself, as with an empty list or without a
    // Claim button.
    RunFor(6);
    EXPECT_EQ(heard->heard, c.heard);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(UpgradeClaimController::Instance(), nullptr);
    EXPECT_TRUE(UpgradeUtils::GetListItemsNeedClaim(1).empty());
  }
}

// Three calls cover three ways through: no delivery runs the callback at once, a delivery without
// the atlas logs an error and also runs it at once, and with the atlas loaded the callback waits
// until the popup closes.
TEST_F(UpgradeClaimTest, TheMapsDeliveredStepOpensThePopupOnlyWithADeliveryAndTheUpgradeAtlas) {
  int next = 0;
  UpgradeClaimController::ShowDeliveredThen(1, [&] { ++next; });
  EXPECT_EQ(next, 1) << "nothing to claim: the chain goes on at once";
  EXPECT_EQ(UpgradeClaimController::Instance(), nullptr);

  Delivering(1, 2, 0);
  UpgradeClaimController::ShowDeliveredThen(1, [&] { ++next; });
  EXPECT_EQ(next, 2);
  EXPECT_EQ(log().Errors(), std::vector<std::string>{"upgradeAtlas is NULL"});

  // The delivery planted above is still unclaimed after the refused opening, so the same one can
  // open the popup now.
  GamePlay::ResourceManager::Instance()->LoadHotelResource();
  UpgradeClaimController::ShowDeliveredThen(1, [&] { ++next; });
  UpgradeClaimController* claim = UpgradeClaimController::Instance();
  ASSERT_NE(claim, nullptr);
  EXPECT_EQ(next, 2) << "the chain waits for the popup";
  EXPECT_NE(claim->imgItem->sprite, nullptr) << "the desk's picture from the hotel's upgrade atlas";
  RunToClaim(claim);
  ASSERT_TRUE(Press(claim->btnClaim));
  RunFor(0.5);
  EXPECT_EQ(next, 3);
  EXPECT_EQ(heard->heard, (std::vector<std::string>{"ui 1", "item 1 checkin_desk 1"}));
}

}  // namespace
