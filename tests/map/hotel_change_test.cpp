// The map scene's hotel: its background, camera bounds and map objects on
// entry, and the change to another hotel from the hotel list.

#include <gtest/gtest.h>

#include "foundation/events/event_manager.h"
#include "map/map_test_support.h"
#include "map/world/map_camera_controller.h"
#include "map/world/resource_item_map.h"
#include "map/world/world_map_controller.h"
#include "map/world/world_map_item.h"
#include "platform/graphics/camera.h"
#include "screens/popups/ui_constants.h"
#include "screens/resources/resource_manager.h"

namespace {

using GamePlay::GamePlayManager;
using GamePlay::ResourceItemMap;

class HotelChangeTest : public map_test::MapTest {
 protected:
  // Both the name and the invert flag must match, so the inverted scaffold is found only when
  // asked for as such. The first match wins, and no match gives null.
  static ResourceItemMap* MapObject(const std::string& stem, bool inverted = false) {
    for (ResourceItemMap* item : engine::FindObjectsOfType<ResourceItemMap>())
      if (item->gameObject()->name() == stem && item->invert == inverted) return item;
    return nullptr;
  }
  // Visibility is read from the x scale, not from the active flag, so a hidden item can still be
  // looked up and its sprite checked.
  static bool Shown(const ResourceItemMap* item) { return item->transform()->localScale().x > 0; }
  // Refers to the camera controller's own bounds, so a call after a hotel change reads the new
  // values. The map must have been entered first, as nothing here checks for null.
  static const engine::NumericBoundaries& Bounds() { return *MapCameraController::Instance()->numericBoundaries.get(); }
};

TEST_F(HotelChangeTest, TheMapShowsTheHotelsBackgroundBoundsAndObjectsByItsUpgrades) {
  Hotel(1)->SetLevel(4);  // level 5 next: the coffee machine (from 4) shows, the sofa (from 6) does not
  StayIn(1);
  MapController* map = EnterMap();
  ASSERT_NE(map, nullptr);
  RunFor(0.1);
  EXPECT_EQ(map->worldMapController->currentMap->name(), "map_bg_1");
  EXPECT_TRUE(Bounds().useNumericBoundaries);
  EXPECT_EQ(Bounds().topBoundary, 11);
  EXPECT_EQ(Bounds().leftBoundary, -11);
  EXPECT_EQ(engine::Camera::main()->orthographicSize, 7);
  struct Case {
    const char* stem;
    bool inverted;
    bool shown;
    const char* sprite;
  };
  // Hidden items are expected to carry their first sprite too, so visibility and picture are
  // checked apart. The scaffold is inverted: it shows where a normal item under the same rule
  // would be hidden.
  for (const Case& c : {Case{"coffee", false, true, "coffee-1"}, Case{"sofa", false, false, "sofa-1"},
                        Case{"sandwich", false, false, "sandwich-1"}, Case{"scaffold", true, true, "scaffold-1"}}) {
    SCOPED_TRACE(c.stem);
    ResourceItemMap* item = MapObject(c.stem, c.inverted);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Shown(item), c.shown);
    ASSERT_NE(item->imgItem->sprite, nullptr);
    EXPECT_EQ(item->imgItem->sprite->name, c.sprite);
  }
  // A claimed delivery changes the sprite, not the visibility.
  auto model = Hotel(1)->upgrade.GetModel(6);
  // The new level is saved before the event fires. The event carries only the id and the name, so
  // the item has to take level 2 from the saved model to go from coffee-1 to coffee-2.
  model->level = 2;
  Hotel(1)->upgrade.SaveModel(model);
  EventManager::Fire(UpgradeUpdateUiEvent{6, "coffee_machine"});
  EXPECT_EQ(MapObject("coffee")->imgItem->sprite->name, "coffee-2");

  // A drag pans the camera, which stays inside the background's bounds.
  engine::Camera* camera = engine::Camera::main();
  auto* controller = camera->gameObject()->GetComponent<engine::CameraController2D>();
  // A drag far larger than the map reaches the limit on both axes in one go. Dragging left and up
  // moves the view right and down, hence the right and bottom edges below.
  controller->Pan({-100000, 100000});
  RunFrames(1);
  // The bounds limit the visible area, so the camera's centre stops half a view short of each
  // edge. With a half height of 7, for instance, y would end at -11 + 7 = -4.
  const engine::Vector2 half = controller->HalfViewSize();
  EXPECT_FLOAT_EQ(camera->transform()->position().x, 11 - half.x);
  EXPECT_FLOAT_EQ(camera->transform()->position().y, -11 + half.y);
}

TEST_F(HotelChangeTest, ChoosingAHotelReloadsItsBackgroundResourcesAndLevelsThenRunsTheShortChain) {
  InstallHotel(3);
  Hotel(3)->SetUnLock(1);
  Hotel(1)->SetLevel(30);
  Hotel(1)->SetInt("sh_completed", 1);
  StayIn(1);
  MapController* map = EnterMap();
  ASSERT_NE(map, nullptr);
  RunFor(0.5);
  UIPopup* pack = TopPopup();
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->popupName, UIConstants::UIStarterPack) << "hotel 1's welcome pack";
  // The pack has to be closed before the hotel changes, because an open popup makes the change
  // skip the short chain that the end of this test waits for.
  pack->OnClickBtnClose();
  RunFor(0.5);
  ASSERT_EQ(TopPopup(), nullptr);
  std::vector<std::pair<int, int>> changes;
  // The handler runs inside OnChooseHotel, so its check sees the screen before that call returns.
  // Hotel 3 has no level won, which makes its next level 1.
  EventManager::Subscribe<OnMapChangeEvent>(
      engine::AnyRef(&changes),
      engine::Action<const OnMapChangeEvent&>::Keyed(&changes, [&](const OnMapChangeEvent& e) {
        changes.emplace_back(e.hotelId, e.regionId);
        EXPECT_EQ(Screen()->nextLevelId, 1) << "the map screen follows within the event";
      }));

  map->OnChooseHotel(1, 1);
  EXPECT_TRUE(changes.empty()) << "the current hotel changes nothing";

  map->OnChooseHotel(3, 2);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{3, 2}}));
  EXPECT_EQ(GamePlayManager::currentHotel.get(), 3);
  EXPECT_EQ(GamePlayManager::currentRegion.get(), 2);
  EXPECT_EQ(Screen()->txtLevel->text, "1");
  auto* levels = GamePlay::GamePlayDataManager::Instance();
  EXPECT_EQ(levels->parsedHotel, 3);
  // Hotel 3 has 20 levels where hotel 1 has 30, so levels kept or appended from the first hotel
  // would give another count.
  EXPECT_EQ(levels->allLevelData.size(), 20u);
  auto* resources = GamePlay::ResourceManager::Instance();
  // One sprite must be present and one absent: together they show that the atlas was replaced, not
  // merely added to.
  EXPECT_NE(resources->GetSpriteUpgrade("fireplace-1"), nullptr);
  EXPECT_EQ(resources->GetSpriteUpgrade("sofa-1"), nullptr) << "hotel 1's upgrade atlas is gone";
  EXPECT_EQ(map->worldMapController->currentMap->name(), "map_bg_3");
  // These values differ from hotel 1's bounds of 11 and camera size of 7, so anything left from
  // the first background fails here.
  EXPECT_EQ(Bounds().topBoundary, 12);
  EXPECT_EQ(Bounds().bottomBoundary, -12);
  EXPECT_EQ(Bounds().rightBoundary, 10);
  EXPECT_EQ(engine::Camera::main()->orthographicSize, 8);
  RunFrames(2);
  EXPECT_FALSE(Shown(MapObject("fireplace"))) << "hotel 3 has won no level";
  EXPECT_TRUE(Shown(MapObject("scaffold", true)));

  // A second later the short chain gives the new hotel's reward.
  RunFor(0.9);
  EXPECT_EQ(engine::FindObjectOfType<UIGameReward>(), nullptr);
  RunFor(0.2);
  ASSERT_NE(engine::FindObjectOfType<UIGameReward>(), nullptr);
  EXPECT_EQ(Hotel(3)->GetInt("reward_unlock"), 1);
}

TEST_F(HotelChangeTest, AHotelChangeWhileAPopupIsOpenSkipsTheShortChain) {
  InstallHotel(2);
  Hotel(2)->SetUnLock(1);
  StayIn(1);
  MapController* map = EnterMap();
  ASSERT_NE(map, nullptr);
  RunFor(0.5);
  Open("Test/Plain");
  map->OnChooseHotel(2, 1);
  // Waiting well past the one-second delay shows that the chain was skipped and is not just late.
  RunFor(1.5);
  EXPECT_EQ(engine::FindObjectOfType<UIGameReward>(), nullptr);
  EXPECT_EQ(Hotel(2)->GetInt("reward_unlock"), 0) << "tried again the next time the full chain runs";
}

}  // namespace

namespace {

TEST_F(HotelChangeTest, AnItemWithoutUpgradeRowsIsAlwaysShownOrAlwaysHiddenAndMarkersDefaultToElevenUnits) {
  StayIn(1);
  ASSERT_NE(EnterMap(), nullptr);
  for (const bool inverted : {false, true}) {
    SCOPED_TRACE(inverted);
    engine::Object* object = engine::NewObject("sofa");
    // The object stays inactive while its components and fields are set, so work done on
    // activation finds the finished setup and not the defaults.
    object->SetActive(false);
    auto* image = object->AddComponent<engine::Image>();
    auto* item = object->AddComponent<ResourceItemMap>();
    item->upgradeByConfigName = "no_such_item";
    item->imgItem = image;
    item->loadFromAtlas = false;
    item->invert = inverted;
    object->SetActive(true);
    // Visibility must be right as soon as the object is activated, while the sprite is checked
    // only after a frame has run.
    EXPECT_EQ(Shown(item), !inverted);
    RunFrames(1);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->name, "sofa-1") << "level 1 without a row";
  }
  // No field is set on this item, so the values are its defaults. They equal the limits and camera
  // size expected of hotel 1's map.
  auto* bare = engine::NewObject("Bare")->AddComponent<WorldMapItem>();
  EXPECT_EQ(bare->leftLimit(), -11);
  EXPECT_EQ(bare->rightLimit(), 11);
  EXPECT_EQ(bare->topLimit(), 11);
  EXPECT_EQ(bare->bottomLimit(), -11);
  EXPECT_EQ(bare->default_scale, 7);
}

}  // namespace
