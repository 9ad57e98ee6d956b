// The developer panel's win and lose end the running level through its own
// result path, as a real win or loss does.

#include <gtest/gtest.h>

#include "level/game_play_manager.h"
#include "level/ui/ui_game_lose.h"
#include "level/ui/ui_game_win.h"
#include "level_screens_fixture.h"
#include "screens/cheat/cheat_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/rating/ui_support.h"

namespace developer_tools_test {

using GamePlay::GamePlayManager;

class DeveloperToolsTest : public level_test::LevelScreensTest {
 protected:
  void Play() {
    Progress(6);  // the rating feature is unlocked
    UseLevel(7, level_test::Record(3, 60));
    Begin();
  }
  static CheatManager* Cheat() { return CheatManager::Instance(); }
  static int StoredLevel() { return DataManager::Get()->GetDataHotel(1)->Level(); }
};

TEST_F(DeveloperToolsTest, WinIsARealWin) {
  Play();
  Cheat()->OnClickBtnWin();
  RunFor(3);
  EXPECT_TRUE(GamePlayManager::HasGameResult());
  EXPECT_NE(Open<GamePlay::UIGameWin>(UIConstants::UIGameWin), nullptr);
  EXPECT_EQ(StoredLevel(), 7);
  EXPECT_EQ(DataManager::Get()->common.GetInt(UISupport::KeyCountPlayRate), 1);
}

TEST_F(DeveloperToolsTest, LoseIsARealLossAndNothingOutsideALevel) {
  Cheat()->OnClickBtnLose();  // no level running: only the panel toggles
  RunFor(1);
  EXPECT_FALSE(GamePlayManager::HasGameResult());
  EXPECT_EQ(Open<GamePlay::UIGameLose>(UIConstants::UIGameLose), nullptr);

  Play();
  Cheat()->OnClickBtnLose();
  RunFor(3);
  EXPECT_TRUE(GamePlayManager::HasGameResult());
  EXPECT_NE(Open<GamePlay::UIGameLose>(UIConstants::UIGameLose), nullptr);
  EXPECT_EQ(StoredLevel(), 6);
}

}  // namespace developer_tools_test
