// A long run against a server that errs, stalls and lies at random (seeded):
// after it, the server holds every change the game made.

#include <gtest/gtest.h>

#include <random>

#include "foundation/data/data_manager.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "game_server.h"
#include "online/api/api_constants.h"
#include "online/api/api_server_manager.h"
#include "online/login/data_login_utils.h"
#include "online/login/server_progress.h"
#include "online/login/ui_choose_data.h"
#include "online/online_test_support.h"
#include "platform/preferences/memory_preference_store.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"

namespace {

using services::FakeFormPostTransport;

class SyncSoakTest : public online_test::OnlineTest {
 protected:
  // One answer of the lying server: the fault is drawn, then the request is
  // answered by the stand-in's own logic (or not acted on).
  std::optional<FakeFormPostTransport::Scripted> Answer(const FakeFormPostTransport::Posted& posted) {
    const std::string protocol = posted.url.substr(posted.url.rfind('/') + 1);
    const bool login = protocol.rfind("user_login", 0) == 0;
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_real_distribution<double> delay(0.0, *APIConstants::DEFAULT_TIME_OUT - 0.5);
    const int roll = pick(random_);
    game_server::Fault fault;
    double wait = delay(random_);
    if (faults_ && roll < 8) {  // the connection fails: nothing arrives, nothing done
      return FakeFormPostTransport::Scripted{FakeFormPostTransport::Failure(), wait};
    } else if (faults_ && roll < 15) {  // done, but the reply comes after the time-out
      wait = *APIConstants::DEFAULT_TIME_OUT + 1;
    } else if (faults_ && roll < 20) {
      fault.httpStatus = 500;
      fault.handled = false;
    } else if (faults_ && roll < 25) {
      fault.body = "";
      fault.handled = roll % 2 == 0;
    } else if (faults_ && roll < 30 && !login) {
      fault.body = "<html>proxy error</html>";
    } else if (faults_ && roll < 35 && !login) {
      fault.data = roll % 2 ? json::Value("later") : json::Value(nullptr);
    } else if (faults_ && roll < 40 && !login) {
      fault.dataPatch["last_time_sync"] = json::Value::object();  // a wrong kind
    } else if (faults_ && roll < 44 && !login) {
      fault.status = "1";
      fault.handled = false;
    } else if (faults_ && roll < 46 && protocol == "user_sync_data") {
      fault.status = "1";
      fault.dataPatch["need_relogin"] = 1;
      fault.handled = false;
    }
    server_.AddFault(protocol, fault);
    const game_server::Reply reply = server_.Respond(protocol, net::UrlEncodedForm::Decode(posted.body));
    ++answered_;
    return FakeFormPostTransport::Scripted{services::FormPostReply{true, reply.httpStatus, "", reply.body}, wait};
  }

  // A re-login after lost replies may find the account grown meanwhile;
  // this player keeps the device's progress.
  void KeepLocalWhenAsked() {
    auto& pool = PopupManager::Instance()->uiPool;
    if (auto box = pool.find(UIConstants::UIMsgBox); box != pool.end() && box->second)
      box->second->gameObject()->Find("Root/Buttons/BtnYes")->GetComponent<engine::Button>()->Click();
    if (auto choice = pool.find(UIConstants::UIChooseData); choice != pool.end() && choice->second) {
      if (auto* popup = dynamic_cast<UIChooseData*>(choice->second.get()); popup && !popup->isHiding()) {
        popup->localData->btnChoose->Click();
        ++choices_;
      }
    }
  }

  // A spell without faults, then the first data item whose server copy
  // differs from the device's ("" when none; every item is compared).
  std::string Settle() {
    faults_ = false;
    for (int i = 0; i < 3 * 20; ++i) {
      Step(1.0 / 3);
      KeepLocalWhenAsked();
    }
    faults_ = true;
    if (DataLoginUtils::SyncAllDatas() != 0) return "a full push still owed";
    const auto user = server_.store().FindUser(DataLoginUtils::SyncUserId());
    if (!user || user->allData.empty()) return "no server copy";
    const nlohmann::json stored = nlohmann::json::parse(user->allData);
    auto* store = dynamic_cast<engine::MemoryPreferenceStore*>(&engine::Preferences::Current());
    int compared = 0;
    for (const auto& [key, value] : store->values()) {
      if (!ServerProgress::IsDataItemKey(key)) continue;
      const std::string* text = std::get_if<std::string>(&value);
      if (!text || text->empty() || *text == "{}") continue;
      if (!stored.contains(key) ||
          nlohmann::json::parse(stored[key].get<std::string>()) != nlohmann::json::parse(*text))
        return key + " differs (server " +
               (stored.contains(key) ? stored[key].get<std::string>() : "nothing").substr(0, 80) + "..., device " +
               text->substr(0, 80) + "...)";
      ++compared;
    }
    return compared > 0 ? "" : "nothing compared";
  }

  game_server::GameServer server_{":memory:"};
  int choices_ = 0;
  std::mt19937 random_{29};
  bool faults_ = true;
  int answered_ = 0;
};

TEST_F(SyncSoakTest, AfterTenThousandTicksTheServerHoldsEveryChange) {
  // Replies may take longer than the interval, as with the remote
  // configuration's usual 5 s, so pushes overlap.
  *APIConstants::DEFAULT_TIME_OUT = 5;
  server().SetResponder([this](const FakeFormPostTransport::Posted& p) { return Answer(p); });
  // The hotels of the full text: the map table's rows.
  HotelDataManager::Init(std::make_shared<std::vector<MapData>>(std::vector<MapData>{{1, 1}, {2, 1}}));
  DataManager* data = DataManager::Get();
  APIServerManager* manager = APIServerManager::Instance();
  Step();
  manager->DoLogin();

  std::mt19937 play(7);
  std::uniform_int_distribution<int> amount(0, 100000);
  const double interval = *APIConstants::DEFAULT_TIME_SCHEDULE;
  const double frame = 1.0 / 3;
  double syncing = 0;
  double nextChange = 0;
  double nextCheck = 300;
  int changes = 0;
  int checks = 0;
  while (syncing < 10000 * interval && driver().clock().Now() < 3 * 10000 * interval) {
    Step(frame);
    KeepLocalWhenAsked();
    if (manager->IsInvoking("DoSyncData")) syncing += frame;
    if (driver().clock().Now() >= nextChange) {
      // Mostly names rewritten seldom, so that a lost change stays visible
      // until the next check; now and then the balances.
      nextChange += 2;
      ++changes;
      switch (amount(play) % 5) {
        case 0:
          data->currency.SetGems(amount(play));
          break;
        case 1:
          data->GetDataHotel(1)->SetCoins(amount(play));
          break;
        default:
          data->SetLevelStage(changes % 100, changes);
          break;
      }
    }
    if (driver().clock().Now() >= nextCheck || syncing >= 10000 * interval) {
      nextCheck += 300;
      ++checks;
      const std::string difference = Settle();
      ASSERT_EQ(difference, "") << "check " << checks << " at " << driver().clock().Now() << " s";
    }
  }
  ASSERT_GE(syncing, 10000 * interval) << "the sync stopped for good at " << driver().clock().Now() << " s";
  EXPECT_GE(checks, 100);
  std::printf("soak: %d requests answered, %d checks, %d choices kept local\n", answered_, checks, choices_);
}

}  // namespace
