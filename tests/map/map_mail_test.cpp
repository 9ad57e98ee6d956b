// The map's mail button and its new-mail dot.

#include <gtest/gtest.h>

#include "map/ui_map.h"
#include "online/online_test_support.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/scenes/game_scenes.h"

namespace {

using online_test::Ok;

// Loads the map against a faked server, answers its mail check by hand and taps the mail button,
// first online and then offline. The dot depends on the server's answer, so it stays hidden until
// that arrives.
class MapMailTest : public online_test::OnlineTest {
 protected:
  UIMap* EnterMap() {
    GameScenes::Register(eng());
    EXPECT_TRUE(eng().LoadSceneImmediate("Map"));
    Step();
    return UIMap::Instance();
  }
};

TEST_F(MapMailTest, TheMapAsksForMailShowsTheDotAndOpensTheMailbox) {
  UIMap* map = EnterMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(Protocols(), (std::vector<std::string>{"email_user_check_has_mail", "email_user_get"}));
  EXPECT_FALSE(map->emailRedDot->activeSelf());
  json::Value one = json::Value::object();
  one["has_email"] = 1;
  AnswerOk("email_user_check_has_mail", Ok(one));
  EXPECT_TRUE(map->emailRedDot->activeSelf());

  ASSERT_TRUE(map->btnEmail->Click());
  EXPECT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIEmail));
  // Clears the mailbox opened above; otherwise the offline check that it is not active would fail
  // whatever the second tap did.
  PopupManager::Instance()->CloseAllPopups();

  // From here the same button must lead to the notice instead of the mailbox.
  Offline();
  ASSERT_TRUE(map->btnEmail->Click());
  EXPECT_FALSE(PopupManager::Instance()->IsActivePopup(UIConstants::UIEmail));
  EXPECT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIMsgBox)) << "the no-internet notice";
}

}  // namespace
