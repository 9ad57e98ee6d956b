// The whole game against the stand-in game server over loopback: a first
// data folder logs in and pushes its progress; a second data folder of the
// same device is offered the choice and takes the server's copy, then
// claims a gift put into the server.

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "foundation/data/data_manager.h"
#include "map/ui_map.h"
#include "online/email/email_controller.h"
#include "online/email/email_detail_controller.h"
#include "online/email/email_item.h"
#include "online/game_server_fixture.h"
#include "online/login/data_login_utils.h"
#include "online/login/ui_choose_data.h"
#include "online/online_test_support.h"
#include "platform/resources/paths.h"
#include "platform/ui/button.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"

namespace {

class OnlinePlayTest : public online_test::OnlineTest {
 protected:
  OnlinePlayTest() : previousData_(engine::Paths::PersistentDataPath()) {}
  ~OnlinePlayTest() override { engine::Paths::SetPersistentDataPath(previousData_); }

  // A fresh start of the game on `folder`, online, talking to the local server.
  void Start(const testing_support::TempDir& folder) {
    NewRun();
    engine::Paths::SetPersistentDataPath(folder.path());
    local.Use();
    app::BuildGame(eng());
  }
  bool Pump(const std::function<bool()>& done) { return testing_support::PumpUntil(driver(), done, 30); }
  // The progress the server holds for player `id` under `key`, as JSON.
  json::Value Stored(int64_t id, const std::string& key) {
    auto user = local.server().store().FindUser(id);
    if (!user || user->allData.empty()) return nullptr;
    const json::Value all = json::Parse(user->allData);
    return all.contains(key) ? json::Parse(all[key].get<std::string>()) : json::Value(nullptr);
  }
  UIChooseData* Choice() {
    auto it = PopupManager::Instance()->uiPool.find(UIConstants::UIChooseData);
    return it == PopupManager::Instance()->uiPool.end() ? nullptr : dynamic_cast<UIChooseData*>(it->second.get());
  }

  online_test::LocalGameServer local;
  testing_support::TempDir first, second;

 private:
  std::filesystem::path previousData_;
};

TEST_F(OnlinePlayTest, ASecondDataFolderIsOfferedTheChoiceAndTakesTheServerCopy) {
  Start(first);
  ASSERT_TRUE(Pump([&] { return DataLoginUtils::SyncUserId() > 0; })) << "logged in";
  const int player = DataLoginUtils::SyncUserId();
  ASSERT_TRUE(Pump([&] { return !Stored(player, "cr_i").is_null(); })) << "the first full push";
  DataManager::Get()->currency.SetGems(123);
  ASSERT_TRUE(Pump([&] {
    const json::Value gems = Stored(player, "cr_i");
    return gems.is_object() && gems.value("pg", 0) == 123;
  })) << "the change pushed";

  Start(second);
  ASSERT_TRUE(Pump([&] { return Choice() != nullptr; })) << "the choice offered";
  EXPECT_EQ(Choice()->serverData->txtGem->text, "123");
  EXPECT_EQ(Choice()->txtUserId->text, "UserId: " + std::to_string(player));
  ASSERT_TRUE(Choice()->serverData->btnChoose->Click());
  ASSERT_TRUE(Pump([&] { return eng().activeSceneName() == "Map"; }));
  Step();  // the map's first frame
  EXPECT_EQ(DataManager::Get()->GetGem(), 123);
  EXPECT_EQ(DataLoginUtils::SyncUserId(), player);
  ASSERT_TRUE(Pump([&] {
    for (const auto& r : local.server().Requests())
      if (r.protocol == "user_sync_data" && r.Field("is_force_update") == "1") return true;
    return false;
  })) << "the taken copy is pushed back as a forced update";

  // A gift put into the server shows in the mailbox and pays.
  game_server::Mail gift;
  gift.userId = player;
  gift.type = 1;
  gift.title = "Welcome back";
  gift.gift = R"([{"type":1,"number":5}])";
  const int64_t mailId = local.server().store().AddMail(gift);
  ASSERT_NE(UIMap::Instance(), nullptr);
  ASSERT_TRUE(UIMap::Instance()->btnEmail->Click());
  ASSERT_TRUE(Pump([&] { return eng().FindObjectOfType<EmailItem>() != nullptr; })) << "the mail listed";
  EmailController* mailbox = eng().FindObjectOfType<EmailController>();
  ASSERT_NE(mailbox, nullptr);
  EXPECT_EQ(mailbox->emailItems.at(0)->txtTitle->text, "Welcome back");
  ASSERT_TRUE(mailbox->emailDetail->btnClaim->Click());
  ASSERT_TRUE(Pump([&] { return DataManager::Get()->GetGem() == 128; })) << "the gift paid";
  EXPECT_TRUE(local.server().store().State(mailId, player).claimed);
}

}  // namespace
