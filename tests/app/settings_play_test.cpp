// The whole game headless: the rating prompt on the map, the settings popup
// from the top bar, and the developer panel ending the first level.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../online/online_test_support.h"
#include "app/game_app.h"
#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "level/game_play_manager.h"
#include "map/daily_bonus/daily_bonus_manager.h"
#include "platform/resources/paths.h"
#include "screens/audio/audio_constant.h"
#include "screens/cheat/cheat_manager.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/top_bar/top_bar_controller.h"
#include "screens/top_bar/top_bar_manager.h"
#include "support/engine_fixture.h"
#include "support/game/scenario.h"
#include "support/tap.h"
#include "support/temp_dir.h"

namespace settings_play_test {

// Boots the whole game with app::BuildGame on a temporary data folder and plays it by taps,
// checking what they change in popups, gems, sound and hotel progress. Each test first seeds the
// player through a Scenario applied to the fakes, then builds the game, since the seed has to be
// there when start-up reads it. From there it alternates waits for a scene or popup with taps on
// buttons. The static helpers go through the PopupManager singleton.
class SettingsPlayTest : public testing_support::EngineTest {
 protected:
  SettingsPlayTest() { engine::Paths::SetPersistentDataPath(data_.path()); }
  std::string active() { return eng().activeSceneName(); }
  static bool Open(const std::string& popup) { return PopupManager::Instance()->IsActivePopup(popup); }
  // Taps `path` inside the open popup `popup`, as the player does.
  static ::testing::AssertionResult TapIn(const std::string& popup, const std::string& path) {
    // A popup missing from the pool gets an empty entry from operator[], and its null pointer
    // becomes a readable failure instead of a crash in Tap.
    UIPopup* open = PopupManager::Instance()->uiPool[popup].get();
    if (!open) return ::testing::AssertionFailure() << popup << " is not open";
    return testing_support::Tap(open, path);
  }

  testing_support::TempDir data_;
};

TEST_F(SettingsPlayTest, OnTheMapTheRatingRewardThenTheRatePromptThenSettingsFromTheTopBar) {
  testing_support::Scenario::ReturningPlayer().AtHotel(1, 6).Gems(10).Apply(fakes());
  DailyBonusManager::SaveDailyBonusState();  // today's bonus claimed: the map opens the rating prompt first
  app::BuildGame(eng());
  // Hotel 1's welcome pack is due first; its X closes it.
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "Map" && Open(UIConstants::UIStarterPack); }, 8));
  // Gives the popup a second to finish appearing before its button is tapped; the later waits do
  // the same.
  RunFor(1);
  ASSERT_TRUE(TapIn(UIConstants::UIStarterPack, "Root/BtnClose"));
  ASSERT_TRUE(driver().RunUntil([] { return Open(UIConstants::UIRewardRate); }, 3));
  RunFor(1);

  ASSERT_TRUE(TapIn(UIConstants::UIRewardRate, "Root/BtnClaim"));
  ASSERT_TRUE(driver().RunUntil([] { return Open(UIConstants::UIRate); }, 3));
  // The player was seeded with 10 gems, so 15 means the claim paid 5. The prompt that follows is
  // already open here, so the payment does not wait for it.
  EXPECT_EQ(CurrencyManager::GetGem(), 15);
  RunFor(1);
  ASSERT_TRUE(TapIn(UIConstants::UIRate, "Root/BtnLater"));
  // Asserted before the list is indexed. rfind with position 0 matches at the start only, so the
  // next check is a prefix test.
  ASSERT_EQ(fakes().urlOpener->opened().size(), 1u);
  EXPECT_EQ(fakes().urlOpener->opened()[0].rfind("mailto:", 0), 0u);
  RunFor(1);
  EXPECT_FALSE(Open(UIConstants::UIRate));

  TopBarController* bar = TopBarManager::Instance()->topBarController.get();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(testing_support::Tap(bar->btnSetting->gameObject()));
  ASSERT_TRUE(Open(UIConstants::UISetting));
  RunFor(1);
  ASSERT_TRUE(TapIn(UIConstants::UISetting, "Root/BtnSound"));
  ASSERT_TRUE(TapIn(UIConstants::UISetting, "Root/BtnMusic"));
  EXPECT_EQ(AudioConstant::GetSoundVolume(), 0);
  EXPECT_EQ(AudioConstant::GetMusicVolume(), 0);
  ASSERT_TRUE(TapIn(UIConstants::UISetting, "Root/BtnClose"));
  RunFor(1);
  EXPECT_FALSE(Open(UIConstants::UISetting));
}

TEST_F(SettingsPlayTest, ADeveloperDeviceWinsTheFirstLevelFromThePanel) {
  testing_support::Scenario::FirstRun().Online().Apply(fakes());
  // Answers posts whose URL ends in "/utc" and gives nullopt for the rest. The length is checked
  // first because size() - 4 would wrap around on a shorter URL.
  fakes().formPost->SetResponder([](const services::FakeFormPostTransport::Posted& post)
                                     -> std::optional<services::FakeFormPostTransport::Scripted> {
    if (post.url.size() < 4 || post.url.substr(post.url.size() - 4) != "/utc") return std::nullopt;
    return services::FakeFormPostTransport::Scripted{services::FakeFormPostTransport::Ok(online_test::Ok({{"t", 1}})),
                                                     0};
  });
  app::BuildGame(eng());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "GamePlay"; }, 5));
  // The goal popup has to be gone before the panel is used.
  ASSERT_TRUE(driver().RunUntil([] { return !Open(UIConstants::UIGoal); }, 5));
  ASSERT_TRUE(CheatManager::Instance()->IsEnableCheat());

  ASSERT_TRUE(testing_support::Tap("CheatManager/BtnCheat"));
  ASSERT_TRUE(testing_support::Tap("CheatManager/CheatRoot/BtnWin"));
  ASSERT_TRUE(driver().RunUntil([] { return Open(UIConstants::UIGameWin); }, 5));
  EXPECT_EQ(DataManager::Get()->GetDataHotel(1)->Level(), 1);
}

}  // namespace settings_play_test
