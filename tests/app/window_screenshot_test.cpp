// The game as the window shows it: the real start-up on the virtual clock,
// frames drawn by the software renderer into images, and the window run
// itself on SDL's dummy video driver.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/game_app.h"
#include "app/window_run.h"
#include "build/build_settings.h"
#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "foundation/json/json_utils.h"
#include "foundation/tables/model_download.h"
#include "level/game_play_manager.h"
#include "level/tutorial/tutorial_controller.h"
#include "map/daily_bonus/daily_bonus_manager.h"
#include "map/ui_map.h"
#include "platform/engine/random.h"
#include "platform/graphics/sprite_atlas.h"
#include "platform/resources/paths.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/sdl_fixture.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/services/services.h"
#include "platform/services/store/desktop_product_catalogue.h"
#include "platform/services/store/desktop_purchase_gateway.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/zip/zip_extractor.h"
#include "screens/downloads/download_data_scene.h"
#include "screens/downloads/download_define.h"
#include "screens/localization/i18n_extension.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/tutorial/tutorial_manager.h"
#include "screens/tutorial/ui_focus_helper.h"
#include "support/engine_fixture.h"
#include "support/game/scenario.h"
#include "support/level_driver.h"
#include "support/temp_dir.h"

namespace {

using engine::Color;
using engine::DrawItem;
using engine::Vector2;
using engine::sdl::Rgba8;
using sdl_test::Blend;
using sdl_test::Expected;
using sdl_test::Near;

// The colour an opaque, upright, simple sprite image shows at a screen point
// inside it where its texture is the same around the point (so that
// filtering cannot change it); nothing elsewhere.
std::optional<Color> TexelColourAt(const DrawItem& item, Vector2 p) {
  const engine::Rect& r = item.screenRect;
  const bool upright = item.corners[0] == r.min() && item.corners[2] == r.max();
  if (!item.sprite || !item.sprite->texture || item.imageType != engine::ImageType::Simple || item.preserveAspect ||
      !upright || !(r.width > 0 && r.height > 0) || !r.Contains(p) || (item.clip && !item.clip->Contains(p)) ||
      item.color.a < 1)
    return std::nullopt;
  const engine::Texture& t = *item.sprite->texture;
  const engine::Rect& s = item.sprite->rect;
  const int x = static_cast<int>(s.x + (p.x - r.x) / r.width * s.width);
  const int row = t.height - 1 - static_cast<int>(s.y + (p.y - r.y) / r.height * s.height);
  auto texel = [&](int dx, int dy) {
    const size_t at = (static_cast<size_t>(std::clamp(row + dy, 0, t.height - 1)) * t.width +
                       static_cast<size_t>(std::clamp(x + dx, 0, t.width - 1))) *
                      4;
    return Rgba8{t.pixels[at], t.pixels[at + 1], t.pixels[at + 2], t.pixels[at + 3]};
  };
  const Rgba8 centre = texel(0, 0);
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const Rgba8 n = texel(dx, dy);
      if (n.a != 255 || n.r != centre.r || n.g != centre.g || n.b != centre.b) return std::nullopt;
    }
  return Color{centre.r / 255.0f * item.color.r, centre.g / 255.0f * item.color.g, centre.b / 255.0f * item.color.b, 1};
}

// The colour the draw list gives a screen point where only plain colour
// images cover it (upright, no sprite, filled from a side if at all), blended in list order over
// the renderer's background; nothing where anything else covers it or the
// point lies within a few pixels of an item's edge (rounding).
std::optional<Color> PlainColourAt(const std::vector<DrawItem>& items, Vector2 p, Color background) {
  constexpr float kMargin = 4;
  Color c = background;
  for (const DrawItem& item : items) {
    const engine::Rect& r = item.screenRect;
    const engine::Rect near{r.x - kMargin, r.y - kMargin, r.width + 2 * kMargin, r.height + 2 * kMargin};
    if (!near.Contains(p)) continue;
    const engine::Rect inner{r.x + kMargin, r.y + kMargin, r.width - 2 * kMargin, r.height - 2 * kMargin};
    if (!inner.Contains(p)) return std::nullopt;
    if (item.clip && !item.clip->Contains(p)) return std::nullopt;
    const bool upright = item.corners[0] == r.min() && item.corners[2] == r.max();
    if (item.kind == DrawItem::Kind::Image && item.sprite && item.holes.empty()) {
      // Drawn art under plain colours: where it is one opaque colour.
      const std::optional<Color> art = TexelColourAt(item, p);
      if (!art) return std::nullopt;
      c = *art;
      continue;
    }
    if (item.kind != DrawItem::Kind::Image || item.sprite || !upright) return std::nullopt;
    // A mask image: open inside its holes, unsure along their rims.
    bool inHole = false;
    for (const engine::MaskHole& h : item.holes) {
      const Vector2 d{(p.x - h.center.x) / h.extent.x, (p.y - h.center.y) / h.extent.y};
      const bool circle = h.kind == engine::MaskHole::Kind::Circle;
      const float reach = circle ? std::sqrt(d.x * d.x + d.y * d.y) : std::max(std::abs(d.x), std::abs(d.y));
      const float margin = kMargin / std::min(h.extent.x, h.extent.y);
      if (std::abs(reach - 1) < margin) return std::nullopt;
      inHole = inHole || reach < 1;
    }
    if (inHole) continue;
    if (item.imageType == engine::ImageType::Filled) {
      // A bar filled from one side: the point is on the filled or the empty part.
      const bool horizontal = item.fillMethod == engine::FillMethod::Horizontal;
      if (!horizontal && item.fillMethod != engine::FillMethod::Vertical) return std::nullopt;
      const float length = horizontal ? r.width : r.height;
      const float along = horizontal ? p.x - r.x : p.y - r.y;
      const float filled = item.fillOrigin == 0 ? along : length - along;
      if (std::abs(filled - item.fillAmount * length) < kMargin) return std::nullopt;
      if (filled > item.fillAmount * length) continue;
    }
    c = Blend(item.color, c);
  }
  return c;
}

// The colour a sprite image puts at a screen point where nothing drawn
// after it comes near and its art is one opaque colour around the point.
std::optional<Color> SpriteColourAt(const std::vector<DrawItem>& items, size_t index, Vector2 p) {
  constexpr float kMargin = 4;
  for (size_t i = index + 1; i < items.size(); ++i) {
    const engine::Rect& o = items[i].screenRect;
    if (items[i].color.a > 0 &&
        engine::Rect{o.x - kMargin, o.y - kMargin, o.width + 2 * kMargin, o.height + 2 * kMargin}.Contains(p))
      return std::nullopt;
  }
  return TexelColourAt(items[index], p);
}

class WindowScreenshotTest : public testing_support::EngineTest {
 protected:
  WindowScreenshotTest() {
    engine::Paths::SetPersistentDataPath(data_.path());
    fakes().reachability->reachability = services::NetworkReachability::NotReachable;
    engine::LookRandom::InitState(12);
  }

  // A player who has played before, with the content list up to date and
  // today's daily bonus claimed: the start screen shows its loading bar,
  // then the map.
  void ReturningPlayer() {
    testing_support::Scenario::ReturningPlayer().AtHotel(1, 3).Offline().Apply(fakes());
    DailyBonusManager::SaveDailyBonusState();
  }

  std::string active() { return eng().activeSceneName(); }

  // The tutorial's speech bubble (the floor's order bubbles share its name)
  // is drawn from its frame, not as a plain box.
  static void ExpectTheSpeechBubbleDrawn(const std::vector<DrawItem>& items) {
    ExpectDrawnFrom(items, {{"Bubble", "bubble_frame"}});
  }

  // Sliced art is beyond the colour checks: each named item (one of those
  // sharing the name) is drawn from its sprite instead of as a plain box.
  static void ExpectDrawnFrom(const std::vector<DrawItem>& items,
                              const std::vector<std::pair<std::string, std::string>>& nameAndSprite) {
    for (const auto& [name, sprite] : nameAndSprite)
      EXPECT_TRUE(
          std::any_of(items.begin(), items.end(),
                      [&](const DrawItem& i) { return i.name == name && i.sprite && i.sprite->name == sprite; }))
          << name << " drawn from " << sprite;
  }

  // Draws the current frame, keeps it as an artefact and checks every plain
  // colour widget and every sprite image against the image, and that no
  // sprite or skeleton is a placeholder without art; returns the items drawn.
  std::vector<DrawItem> Shoot(const std::string& fileName, const std::vector<std::string>& mustShow) {
    std::vector<DrawItem> items = engine::DrawList::Build();
    frame_.Render(items, eng().screenWidth(), eng().screenHeight());
    const std::filesystem::path png = sdl_test::ArtefactPath(fileName);
    frame_.SavePng(png);
    std::cout << "screenshot: " << png.string() << "\n";

    const Color background = frame_.renderer().style().background;
    const engine::Rect screen{0, 0, static_cast<float>(eng().screenWidth()), static_cast<float>(eng().screenHeight())};
    std::vector<std::string> shown;
    int checked = 0;
    for (const DrawItem& item : items) {
      if (item.kind != DrawItem::Kind::Image || item.sprite || item.color.a <= 0) continue;
      for (float u : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
        for (float v : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
          const Vector2 p = sdl_test::PointIn(item, u, v);
          if (!screen.Contains(p)) continue;
          const std::optional<Color> expected = PlainColourAt(items, p, background);
          if (!expected) continue;
          ++checked;
          if (std::find(shown.begin(), shown.end(), item.name) == shown.end()) shown.push_back(item.name);
          EXPECT_TRUE(Near(frame_.PixelAtScreen(p), Expected(*expected)))
              << fileName << ": " << item.name << " at " << p.x << ", " << p.y;
        }
    }
    for (size_t i = 0; i < items.size(); ++i) {
      const DrawItem& item = items[i];
      if (item.sprite) {
        EXPECT_TRUE(item.sprite->texture) << fileName << ": " << item.name << " has no art";
      }
      for (const engine::DrawPart& part : item.parts)
        EXPECT_TRUE(part.sprite && part.sprite->texture) << fileName << ": " << item.name << "/" << part.name;
      if (item.kind == DrawItem::Kind::Skeleton)
        EXPECT_FALSE(item.parts.empty()) << fileName << ": " << item.name << " is a skeleton drawn as a box";
      for (float u : {0.3f, 0.4f, 0.5f, 0.6f, 0.7f})
        for (float v : {0.3f, 0.4f, 0.5f, 0.6f, 0.7f}) {
          const Vector2 p = sdl_test::PointIn(item, u, v);
          if (!screen.Contains(p)) continue;
          const std::optional<Color> expected = SpriteColourAt(items, i, p);
          if (!expected) continue;
          ++checked;
          if (std::find(shown.begin(), shown.end(), item.name) == shown.end()) shown.push_back(item.name);
          EXPECT_TRUE(Near(frame_.PixelAtScreen(p), Expected(*expected), 8))
              << fileName << ": " << item.name << " at " << p.x << ", " << p.y;
        }
    }
    EXPECT_GE(checked, 4) << fileName;
    for (const std::string& name : mustShow)
      EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << fileName << ": " << name;
    return items;
  }

  // Whether a text label put light pixels into its rect.
  bool LabelDrawn(const DrawItem& item) {
    const engine::sdl::PixelRect r = frame_.mapping().ToTarget(item.screenRect);
    for (int y = std::max(0, r.y); y < std::min(frame_.height(), r.y + r.h); ++y)
      for (int x = std::max(0, r.x); x < std::min(frame_.width(), r.x + r.w); ++x) {
        const Rgba8 p = frame_.PixelAt(x, y);
        if (p.r > 230 && p.g > 230 && p.b > 230) return true;
      }
    return false;
  }

 private:
  testing_support::TempDir data_;
  engine::sdl::SdlRuntime runtime_{engine::sdl::SdlRuntime::Options{false, ""}};

 protected:
  engine::sdl::OffscreenFrame frame_{540, 960};
};

TEST_F(WindowScreenshotTest, TheStartScreenAndTheMapShowTheirWidgetsWhereTheirRectsSay) {
  ReturningPlayer();
  app::BuildGame(eng());

  // Half way through the loading bar: the screen, the bar and its filled part.
  ASSERT_TRUE(driver().RunUntil(
      [] {
        DownloadDataScene* s = DownloadDataScene::Instance.get();
        return s && s->groupProcess->activeSelf() && s->imgProcess->fillAmount >= 0.5f;
      },
      6));
  std::vector<DrawItem> start = Shoot("start_screen.png", {"Background"});
  const DrawItem& fill = sdl_test::ItemNamed(start, "Fill");
  EXPECT_EQ(fill.imageType, engine::ImageType::Filled);
  EXPECT_GE(fill.fillAmount, 0.5f);
  EXPECT_TRUE(LabelDrawn(sdl_test::ItemNamed(start, "Title")));
  EXPECT_TRUE(LabelDrawn(sdl_test::ItemNamed(start, "Percent")));

  ASSERT_TRUE(driver().RunUntil([&] { return active() == "Map"; }, 6));
  RunFrames(2);
  // The map under the top bar, the bar's groups where their rects say.
  std::vector<DrawItem> map = Shoot("map.png", {"Ground", "BtnSetting"});
  const DrawItem& name = sdl_test::ItemNamed(map, "HotelName");
  EXPECT_FALSE(name.text.empty());
  EXPECT_TRUE(LabelDrawn(name));
}

// The achievements from the map with the mouse: a tap on the button's
// place opens the list, whose rows show their steps and a claim button.
TEST_F(WindowScreenshotTest, TheMapsAchievementsButtonOpensTheListWhereItsRectsSay) {
  ReturningPlayer();
  DataManager::Get()->achievement.SetScore(4, 3, false);  // a step to claim
  app::BuildGame(eng());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "Map"; }, 6));
  RunFrames(2);
  std::vector<DrawItem> map = engine::DrawList::Build();
  sdl_test::ItemNamed(map, "Dot");
  engine::EventSystem::Current().Tap(sdl_test::PointIn(sdl_test::ItemNamed(map, "BtnAchievement"), 0.3f, 0.5f));
  RunFor(0.6);
  ASSERT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIAchievement));
  std::vector<DrawItem> list = Shoot("achievements.png", {"BtnClose"});
  // Below the list the map shows dimmed through the backdrop (the grid of
  // Shoot falls on the list, the hotel's name and the map's items there).
  const Vector2 below = sdl_test::PointIn(sdl_test::ItemNamed(list, "Backdrop"), 0.05f, 0.97f);
  const std::optional<Color> dimmed = PlainColourAt(list, below, frame_.renderer().style().background);
  ASSERT_TRUE(dimmed) << "only plain colours under the backdrop there";
  EXPECT_TRUE(Near(frame_.PixelAtScreen(below), Expected(*dimmed)));
  EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const DrawItem& item) { return item.text == "3/3"; }))
      << "the videos row, ready to claim";
}

// The upgrades from the map with the mouse: the list over the detail pane,
// a level bought with coins, and the delivery handed over by the claim
// popup, whose Claim closes it.
TEST_F(WindowScreenshotTest, TheMapsUpgradesButtonOpensTheListAndABoughtLevelIsHandedOver) {
  ReturningPlayer();
  CurrencyManager::SetCoin(1, 1000);
  app::BuildGame(eng());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "Map"; }, 6));
  RunFrames(2);
  // The map and the pane both have a "BtnUpgrade": the one drawn last is on top.
  auto tap = [&](const std::string& name) {
    std::vector<DrawItem> items = engine::DrawList::Build();
    auto top = std::find_if(items.rbegin(), items.rend(), [&](const DrawItem& item) { return item.name == name; });
    ASSERT_NE(top, items.rend()) << name;
    engine::EventSystem::Current().Tap(sdl_test::PointIn(*top, 0.5f, 0.5f));
  };
  tap("BtnUpgrade");
  RunFor(0.6);
  ASSERT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIUpgrade));
  std::vector<DrawItem> list = Shoot("upgrades.png", {"CostIcon"});
  ExpectDrawnFrom(list, {{"Root", "popup_bg"},
                         {"Detail", "panel_light"},
                         {"PictureFrame", "slot_dark"},
                         {"BtnUpgrade", "btn_green"},
                         {"BtnClose", "btn_close"},
                         {"Black", "star_slot"},     // a level still to buy
                         {"Root", "panel_light"}});  // a row of the list
  EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const DrawItem& item) { return item.text == "Check-in Desk"; }));

  tap("BtnUpgrade");  // the desk's next level: 300 coins, delivered at once
  ASSERT_TRUE(
      driver().RunUntil([] { return PopupManager::Instance()->IsActivePopup(UIConstants::UIUpgradeClaim); }, 2));
  RunFor(4);
  // The popup lies over the map's item sprites, so no point of it is a plain
  // colour to compare: its Claim label shows instead.
  std::vector<DrawItem> claim = Shoot("upgrade_claim.png", {});
  const auto label =
      std::find_if(claim.begin(), claim.end(), [](const DrawItem& item) { return item.text == "Claim"; });
  ASSERT_NE(label, claim.end());
  EXPECT_TRUE(LabelDrawn(*label));
  EXPECT_TRUE(
      std::any_of(claim.begin(), claim.end(), [](const DrawItem& item) { return item.text == "Check-in Desk"; }));
  tap("BtnClaim");
  RunFor(0.6);
  EXPECT_FALSE(PopupManager::Instance()->IsActivePopup(UIConstants::UIUpgradeClaim));
  EXPECT_EQ(CurrencyManager::GetCoin(1), 700);
  EXPECT_EQ(DataManager::Get()->GetDataHotel(1)->upgrade.GetModel(1)->claim_dv, 1);
}

// The first map visit of a day with the mouse: the daily bonus shows the
// week with today's cell; a tap on it offers the doubled reward, "No,
// thanks" opens the reward box, and its claim leaves the map.
TEST_F(WindowScreenshotTest, TheDailyBonusOpensOnTheFirstMapVisitOfTheDayAndIsClaimedWithTheMouse) {
  ReturningPlayer();
  DataManager::Get()->common.SetInt("dailybonus_idx", 1);
  DataManager::Get()->common.SetString("dailybonus_time", "03/06/2024 23:59:59");  // claimed yesterday
  const int gems = CurrencyManager::GetGem();
  app::BuildGame(eng());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "Map"; }, 6));
  RunFor(1.5);  // the popup opens and its days pop in
  ASSERT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIDailyBonus));
  std::vector<DrawItem> week = Shoot("daily_bonus.png", {"Backdrop"});
  auto today = std::find_if(week.begin(), week.end(), [](const DrawItem& item) { return item.text == "Today"; });
  ASSERT_NE(today, week.end());
  EXPECT_TRUE(std::any_of(week.begin(), week.end(), [](const DrawItem& item) { return item.text == "Day 7"; }));

  engine::EventSystem::Current().Tap(sdl_test::PointIn(*today, 0.5f, 0.5f));
  RunFor(0.6);
  ASSERT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIDoubleReward));
  std::vector<DrawItem> offer = engine::DrawList::Build();
  engine::EventSystem::Current().Tap(sdl_test::PointIn(sdl_test::ItemNamed(offer, "BtnNoThanks"), 0.5f, 0.5f));
  RunFor(3);
  EXPECT_EQ(CurrencyManager::GetGem(), gems + 5);
  std::vector<DrawItem> box = engine::DrawList::Build();
  engine::EventSystem::Current().Tap(sdl_test::PointIn(sdl_test::ItemNamed(box, "BtnClaim"), 0.5f, 0.5f));
  RunFor(1.5);
  EXPECT_TRUE(PopupManager::Instance()->IsNoActivePopup());
  EXPECT_EQ(DailyBonusManager::GetDayRewards(), -1);
  EXPECT_EQ(DataManager::Get()->common.GetInt("dailybonus_idx"), 2);
}

TEST_F(WindowScreenshotTest, TheFirstLevelShowsItsTopBarOverTheFloorOnceTheGoalBannerHasGone) {
  GamePlay::TutorialController::MarkDone(1, 1);  // a player who has had the lesson
  app::BuildGame(eng());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "GamePlay"; }, 6));
  ASSERT_TRUE(driver().RunUntil([] { return !PopupManager::Instance()->IsActivePopup(UIConstants::UIGoal); }, 6));
  RunFor(2);
  std::vector<DrawItem> level = Shoot("level.png", {"Ground", "Corridor"});
  const DrawItem& time = sdl_test::ItemNamed(level, "TimeText");
  EXPECT_EQ(time.text, "1:58");
  EXPECT_TRUE(LabelDrawn(time));
  // The bar is built at start-up, before the atlases of its icons are read.
  const DrawItem& guests = sdl_test::ItemNamed(level, "GuestIcon");
  EXPECT_TRUE(guests.sprite && guests.sprite->texture) << "the guests' icon shows its picture";

  // Later guests queue at the desk, the first showing its order in its bubble.
  auto queued = [] {
    const std::vector<DrawItem> items = engine::DrawList::Build();
    const auto people = std::count_if(items.begin(), items.end(), [](const DrawItem& i) {
      return i.kind == DrawItem::Kind::Skeleton && !i.parts.empty();
    });
    const bool order = std::any_of(items.begin(), items.end(),
                                   [](const DrawItem& i) { return i.name == "Food" && i.sprite != nullptr; });
    return people >= 4 && order;  // the two staff members and two guests
  };
  ASSERT_TRUE(driver().RunUntil(queued, 30));
  RunFor(1);
  Shoot("level_guests.png", {"Ground", "Corridor"});

  // The first bubble's moods: the drawn bubble takes the sad, then the angry colour.
  for (const auto& [file, hex] : {std::pair{"level_sad.png", 0xf3c90c}, std::pair{"level_angry.png", 0xe2553d}}) {
    SCOPED_TRACE(file);
    const Color mood{((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, 1};
    auto showing = [&] {
      const std::vector<DrawItem> items = engine::DrawList::Build();
      return std::any_of(items.begin(), items.end(), [&](const DrawItem& i) {
        return i.name == "Bubble" && i.sprite &&
               std::abs(i.color.r - mood.r) + std::abs(i.color.g - mood.g) + std::abs(i.color.b - mood.b) < 0.02f;
      });
    };
    ASSERT_TRUE(driver().RunUntil(showing, 40));
    Shoot(file, {"Ground"});
  }
}

// A new player's first level: the lesson dims the floor but for the
// check-in desk, where the hand points and the bubble says to tap; the
// mouse's tap there sends the receptionist and moves the lesson on.
TEST_F(WindowScreenshotTest, ANewPlayersFirstLevelOpensWithTheLessonPointingAtTheDesk) {
  app::BuildGame(eng());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "GamePlay"; }, 6));
  auto step = [] {
    const GamePlay::TutorialController* tutorial = GamePlay::TutorialController::Instance();
    return tutorial ? tutorial->currentStep : -1;
  };
  ASSERT_TRUE(driver().RunUntil([&] { return step() >= 2; }, 40));
  RunFor(0.5);
  std::vector<DrawItem> items = Shoot("level_tutorial.png", {"Cover", "GirlLeft"});
  ExpectTheSpeechBubbleDrawn(items);
  engine::EventSystem::Current().Tap(sdl_test::PointIn(sdl_test::ItemNamed(items, "checkin_desk"), 0.5f, 0.5f));
  // The receptionist checks the guest in and the hand moves on to a room.
  EXPECT_TRUE(driver().RunUntil([&] { return step() >= 4; }, 5));
}

// A tutorial over the map as the window shows it: the screen dimmed but for
// a hole around the achievements button, a frame on it, the hand pointing at
// it and the bubble; a tap beside the hole is held back, a tap on the hole
// runs the tutorial's action, which opens the list.
TEST_F(WindowScreenshotTest, TheFocusOverlayDimsTheMapAroundAButtonAndOnlyItsHoleIsTapped) {
  ReturningPlayer();
  app::BuildGame(eng());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "Map"; }, 6));
  RunFrames(2);
  UIMap* map = UIMap::Instance();
  ASSERT_NE(map, nullptr);
  int held = 0, actions = 0;
  engine::Vector3 corners[4];
  map->btnAchievement->rectTransform()->GetWorldCorners(corners);
  const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
  UIFocusHelper::Instance()->AddOneFocus(
      UIFocusType::Rect1, middle, {100, 80}, true, UIFocusHandAnim::CLICK, [&] { ++held; },
      [&] {
        ++actions;
        UIFocusHelper::Instance()->HideForcus();
        TutorialManager::Instance()->HideBubble();
        map->OnClickBtnAchievement();
      },
      nullptr, nullptr, UIFocusHandDirection::TOP_RIGHT, 0);
  BubbleTutData bubble;
  bubble.keyContent = "in_tut_hint";
  bubble.bubbleLocalPos = {0, 300, 0};
  bubble.isShowTap = true;
  TutorialManager::Instance()->ShowBubble(bubble);
  RunFor(0.5);

  std::vector<DrawItem> items = Shoot("tutorial_focus.png", {"Cover", "GirlLeft"});
  ExpectTheSpeechBubbleDrawn(items);
  const DrawItem& cover = sdl_test::ItemNamed(items, "Cover");
  ASSERT_EQ(cover.holes.size(), 1u);
  const DrawItem& button = sdl_test::ItemNamed(items, "BtnAchievement");
  EXPECT_EQ(cover.holes[0].center, button.screenRect.center());
  const Color dim = cover.color;
  EXPECT_TRUE(Near(frame_.PixelAtScreen(sdl_test::PointIn(button, 0.5f, 0.5f)),
                   Expected(Color{0xF0 / 255.0f, 0xAD / 255.0f, 0x4E / 255.0f, 1})))
      << "the button (the middle of its orange art) shows undimmed in the hole";
  EXPECT_TRUE(Near(frame_.PixelAtScreen(sdl_test::ItemNamed(items, "Top").screenRect.center()),
                   Expected(Color{1, 0xEB / 255.0f, 0x3B / 255.0f, 1})))
      << "the frame's edge";
  const DrawItem& hand = sdl_test::ItemNamed(items, "HandSkeleton");
  EXPECT_EQ(hand.kind, DrawItem::Kind::Skeleton);
  EXPECT_EQ(hand.animation, "animation");
  EXPECT_GT(hand.screenRect.center().y, button.screenRect.center().y) << "the hand sits above the hole";
  EXPECT_EQ(sdl_test::ItemNamed(items, "Content").text, "Tap where the hand points");
  EXPECT_GT(dim.a, 0.5f);

  engine::EventSystem::Current().Tap(sdl_test::PointIn(sdl_test::ItemNamed(items, "HotelName"), 0.5f, 0.5f));
  engine::EventSystem::Current().Tap(sdl_test::PointIn(sdl_test::ItemNamed(items, "GemRoot"), 0.5f, 0.5f));
  RunFor(0.6);
  EXPECT_EQ(held, 2) << "taps beside the hole reach nothing but the overlay";
  EXPECT_TRUE(PopupManager::Instance()->IsNoActivePopup());

  engine::EventSystem::Current().Tap(sdl_test::PointIn(button, 0.5f, 0.5f));
  RunFor(0.6);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(held, 2);
  EXPECT_FALSE(UIFocusHelper::Instance()->IsActiveFocus());
  EXPECT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIAchievement)) << "the action opened the list";
}

// The first map tutorial with the mouse, after the first won level: the
// welcome goes on with a tap anywhere, then only the hole around Play
// answers, and its tap opens the next level's goal.
TEST_F(WindowScreenshotTest, TheFirstMapTutorialWelcomesThenLeadsToPlayWithTheMouse) {
  ReturningPlayer();
  DataManager::Get()->GetDataHotel(1)->SetLevel(1);
  app::BuildGame(eng());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "Map"; }, 6));
  RunFor(1);
  std::vector<DrawItem> welcome = engine::DrawList::Build();
  EXPECT_EQ(sdl_test::ItemNamed(welcome, "Content").text, I18nExtension::GetTextI18n("Tutorial/tut_welcome_map"));
  engine::EventSystem::Current().Tap(sdl_test::PointIn(sdl_test::ItemNamed(welcome, "HotelName"), 0.5f, 0.5f));
  RunFor(0.6);

  std::vector<DrawItem> items = Shoot("map_tutorial.png", {"Cover"});
  ExpectTheSpeechBubbleDrawn(items);
  const DrawItem& play = sdl_test::ItemNamed(items, "BtnPlay");
  const DrawItem& cover = sdl_test::ItemNamed(items, "Cover");
  ASSERT_EQ(cover.holes.size(), 1u);
  EXPECT_EQ(cover.holes[0].center, play.screenRect.center());
  EXPECT_EQ(sdl_test::ItemNamed(items, "Content").text, I18nExtension::GetTextI18n("Tutorial/tut_press_play"));
  engine::EventSystem::Current().Tap(sdl_test::PointIn(sdl_test::ItemNamed(items, "HotelName"), 0.5f, 0.5f));
  RunFor(0.6);
  EXPECT_TRUE(PopupManager::Instance()->IsNoActivePopup()) << "a tap beside the hole does nothing now";

  engine::EventSystem::Current().Tap(sdl_test::PointIn(play, 0.5f, 0.5f));
  RunFor(0.6);
  EXPECT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UILevelGoal));
  EXPECT_FALSE(UIFocusHelper::Instance()->IsActiveFocus());
  EXPECT_EQ(DataManager::Get()->tutorial.GetInt("mtut_play"), 1);
}

// The level's popups with the mouse: the top bar's pause button, Continue,
// then the loss at the end of the clock and the lose popup's way to the map.
TEST_F(WindowScreenshotTest, TheFirstLevelPausesResumesAndLeavesItsLosePopupForTheMapWithTheMouse) {
  GamePlay::TutorialController::MarkDone(1, 1);
  app::BuildGame(eng());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "GamePlay"; }, 6));
  ASSERT_TRUE(driver().RunUntil([] { return !PopupManager::Instance()->IsActivePopup(UIConstants::UIGoal); }, 6));
  auto tap = [](const char* name) {
    std::vector<DrawItem> items = engine::DrawList::Build();
    engine::EventSystem::Current().Tap(sdl_test::PointIn(sdl_test::ItemNamed(items, name), 0.5f, 0.5f));
  };
  tap("BtnPause");
  RunFor(0.6);
  ASSERT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIGamePause));
  ASSERT_TRUE(GamePlay::GamePlayManager::Instance()->IsPause());
  Shoot("pause.png", {"Backdrop"});
  tap("BtnContinue");
  RunFor(0.6);
  EXPECT_FALSE(GamePlay::GamePlayManager::Instance()->IsPause());

  const int limit = GamePlay::GamePlayManager::Instance()->currentLevelData.time_limit;
  ASSERT_TRUE(
      driver().RunUntil([] { return PopupManager::Instance()->IsActivePopup(UIConstants::UIGameLose); }, limit + 5));
  RunFor(0.6);
  Shoot("lose.png", {"Backdrop"});
  tap("BtnClose");
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "Map"; }, 4));
}

// A won level's popup over the floor, with its stars and its coins.
TEST_F(WindowScreenshotTest, AWonLevelShowsItsWinPopupOverTheFloor) {
  GamePlay::TutorialController::MarkDone(1, 1);  // a player who has had the lesson
  app::BuildGame(eng());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "GamePlay"; }, 6));
  ASSERT_TRUE(driver().RunUntil([] { return !PopupManager::Instance()->IsActivePopup(UIConstants::UIGoal); }, 6));
  RunFor(8);  // guests on the floor behind the popup
  GamePlay::GamePlayManager::Instance()->HandleGameWin();
  ASSERT_TRUE(driver().RunUntil([] { return PopupManager::Instance()->IsActivePopup(UIConstants::UIGameWin); }, 5));
  RunFor(2);
  Shoot("win.png", {"Backdrop"});
}

// The shop from the top bar's "+" with the mouse, and a bundle's purchase
// asked in the stand-in confirmation, both where their rects say.
TEST_F(WindowScreenshotTest, TheShopAndItsPurchaseConfirmationShowWhereTheirRectsSay) {
  ReturningPlayer();
  services::SetProductCatalogue(
      std::make_shared<services::DesktopProductCatalogue>(services::StandInStoreSettings{"USD", 0.5}, nullptr));
  services::SetPurchases(std::make_shared<services::DesktopPurchaseGateway>(nullptr));
  app::BuildGame(eng());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "Map"; }, 6));
  RunFor(1);  // the catalogue's prices have come
  engine::EventSystem::Current().Tap(
      sdl_test::PointIn(sdl_test::ItemNamed(engine::DrawList::Build(), "BtnAddGem"), 0.5f, 0.5f));
  RunFor(1.5);
  ASSERT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIShop));
  std::vector<DrawItem> shop = Shoot("shop.png", {"Backdrop"});
  EXPECT_TRUE(std::any_of(shop.begin(), shop.end(), [](const DrawItem& item) { return item.text == "$2.99"; }));

  engine::EventSystem::Current().Tap(sdl_test::PointIn(sdl_test::ItemNamed(shop, "BtnBuy"), 0.5f, 0.5f));
  // The real map's pictures lie under the whole panel, so its plain colour
  // has no point to check; its question must be drawn.
  std::vector<DrawItem> question = Shoot("purchase_confirmation.png", {});
  auto asked = std::find_if(question.begin(), question.end(),
                            [](const DrawItem& item) { return item.text == "Buy Starter Bundle for $2.99?"; });
  ASSERT_NE(asked, question.end());
  EXPECT_TRUE(LabelDrawn(*asked));
}

// Hotels 2 and 3 as their downloads bring them: the first level in play, the
// floor's items drawn from the hotel's own atlases while guests queue.
struct DownloadedFloorShot {
  int hotel;
  std::vector<std::string> items;  // floor pictures level 1 shows
};

class DownloadedHotelScreenshotTest : public WindowScreenshotTest,
                                      public testing::WithParamInterface<DownloadedFloorShot> {};

TEST_P(DownloadedHotelScreenshotTest, ItsFirstLevelInPlayShowsTheHotelsDrawnFloor) {
  const DownloadedFloorShot& shot = GetParam();
  const std::string hotel = std::to_string(shot.hotel);
  const engine::ZipExtractResult unpacked = engine::ExtractZip(
      std::filesystem::path(build_settings::kBinaryDir) / "content_server/hotels" / ("hotel" + hotel + ".zip"),
      engine::Paths::PersistentDataPath() / "GamePlayData/Hotel");
  ASSERT_TRUE(unpacked.ok) << unpacked.error;
  DataManager::Get()->download.SetInt("bundle_hot" + hotel, 1);
  testing_support::LevelDriver play(driver(), shot.hotel);
  ASSERT_TRUE(play.Enter(1));
  // The game does this at each scene load (app::BuildGame), which the driver skips.
  engine::SpriteAtlases::ResolveAwaiting();
  ASSERT_TRUE(driver().RunUntil([&] { return play.Guests().size() >= 2; }, 30));
  RunFor(2);
  const std::vector<DrawItem> items = Shoot("level_hotel" + hotel + ".png", {});
  // An item's picture is a child named as its sprite (the item itself may share the name).
  for (const std::string& name : shot.items)
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const DrawItem& item) {
      return item.name == name && item.sprite && item.sprite->name == name + "-1";
    })) << name;
}

INSTANTIATE_TEST_SUITE_P(Hotels, DownloadedHotelScreenshotTest,
                         testing::Values(DownloadedFloorShot{2, {"counter", "room", "tea"}},
                                         DownloadedFloorShot{3, {"checkin_desk", "room", "cocoa"}}),
                         [](const testing::TestParamInfo<DownloadedFloorShot>& info) {
                           return "Hotel" + std::to_string(info.param.hotel);
                         });

// The executable's window run on the dummy video driver: the game is built
// once the window is open, frames run until the map shows, and closing the
// window ends the run.
TEST_F(WindowScreenshotTest, TheWindowRunReachesTheMapAndEndsWhenTheWindowCloses) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ReturningPlayer();
  int frames = 0;
  eng().AddFrameHook(engine::FrameStep::Destruction, [&] {
    ++frames;
    driver().clock().Advance(driver().step());
    if (active() == "Map" || frames > 600) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  });
  std::string error;
  const bool ran = app::RunInWindow(eng(), &error);
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(ran) << error;
  EXPECT_EQ(active(), "Map");
  EXPECT_LE(frames, 600);
  EXPECT_EQ(log().Count("Scene Map is active"), 1);
}

}  // namespace

namespace {

// Sets or clears environment variables for one test and puts them back.
class ScopedEnvironment {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Without any display the window run says so and builds nothing, instead of
// running the game unseen on SDL's offscreen driver.
TEST_F(WindowScreenshotTest, WithoutADisplayTheWindowRunFailsAndSaysWhy) {
  if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "a console display may answer here";
  testing_support::TempDir runtimeDir;
  ScopedEnvironment env;
  env.Set("SDL_VIDEODRIVER", nullptr);
  env.Set("DISPLAY", nullptr);
  env.Set("WAYLAND_DISPLAY", nullptr);
  env.Set("XDG_RUNTIME_DIR", runtimeDir.path().c_str());  // no compositor socket there
  env.Set("SDL_AUDIODRIVER", "dummy");
  std::string error;
  EXPECT_FALSE(app::RunInWindow(eng(), &error));
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "SDL is left stopped";
  EXPECT_EQ(eng().FindObject("DownloadData"), nullptr) << "the game is not built";
}

}  // namespace
