// The developer panel: shown only for the server's developer flag, and its
// gem and coin fields.

#include "screens/cheat/cheat_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "../../online/online_test_support.h"
#include "foundation/currency/currency_manager.h"
#include "level/game_play_manager.h"
#include "online/api/api_constants.h"
#include "platform/templates/templates.h"
#include "support/tap.h"

namespace cheat_manager_test {

using services::FakeFormPostTransport;

// Each test creates the panel from its template and then plays the server by hand, answering the
// "utc" request with a prepared reply.
class CheatTest : public online_test::OnlineTest {
 protected:
  // The step has to come before the component is used: the request goes out in the first frame, so
  // without it there would be no post to inspect or answer. A missing template fails the test and
  // gives null.
  CheatManager* Make() {
    engine::Object* o = engine::Templates::Instantiate("Scenes/DownloadData/CheatManager");
    EXPECT_NE(o, nullptr);
    Step();  // its first frame asks the server
    return o ? o->GetComponent<CheatManager>() : nullptr;
  }
  // A visible object under a hidden parent counts as not shown, and so does null.
  static bool Shown(const engine::Object* o) { return o && o->activeInHierarchy(); }
};

TEST_F(CheatTest, OnlyASuccessfulReplyWithTheFlagShowsTheButton) {
  struct Case {
    const char* name;
    services::FormPostReply reply;
    bool shown;
  };
  // Both halves are needed, a successful reply and t = 1. The refused reply carries the flag as
  // well and still shows nothing.
  const Case cases[] = {
      {"t = 1", FakeFormPostTransport::Ok(online_test::Ok({{"t", 1}})), true},
      {"t = 0", FakeFormPostTransport::Ok(online_test::Ok({{"t", 0}})), false},
      {"t = 1 refused", FakeFormPostTransport::Ok(online_test::Refused({{"t", 1}})), false},
      {"not JSON", FakeFormPostTransport::Ok("<html>"), false},
      {"no reply", FakeFormPostTransport::Failure(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts over, so that index 0 below is this case's own request.
    NewRun();
    CheatManager* cheat = Make();
    ASSERT_NE(cheat, nullptr);
    EXPECT_FALSE(cheat->IsEnableCheat());
    ASSERT_EQ(Protocols(), std::vector<std::string>{"utc"});
    EXPECT_EQ(Field(0, "device_id"), "device-under-test");
    Answer("utc", c.reply);
    EXPECT_EQ(cheat->IsEnableCheat(), c.shown);
    EXPECT_FALSE(Shown(cheat->cheatRoot.get()));  // the panel never opens by itself
    if (c.shown) {
      ASSERT_TRUE(testing_support::Tap(cheat->btnCheat->gameObject()));
      EXPECT_TRUE(Shown(cheat->cheatRoot.get()));
    }
  }
}

TEST_F(CheatTest, NoRequestOfflineOrToAServerReachedInTheClear) {
  Offline();
  EXPECT_FALSE(Make()->IsEnableCheat());
  EXPECT_TRUE(server().posts().empty());

  NewRun();
  *APIConstants::API_URL = "http://game.example.com/apix";
  // An address that starts with http stops the request before anything is posted, and the reason
  // is logged.
  EXPECT_FALSE(Make()->IsEnableCheat());
  EXPECT_TRUE(server().posts().empty());
  EXPECT_TRUE(log().Contains("not reached over https"));
}

TEST_F(CheatTest, ApplyAddsTheTypedGemsAndCoinsToTheCurrentHotel) {
  CheatManager* cheat = Make();
  Answer("utc", FakeFormPostTransport::Ok(online_test::Ok({{"t", 1}})));
  ASSERT_TRUE(testing_support::Tap(cheat->btnCheat->gameObject()));
  // Selects the hotel whose coins are changed; gems are not kept per hotel.
  GamePlay::GamePlayManager::currentHotel = 2;
  const int gems = CurrencyManager::GetGem();
  // Text that is no number counts as 0. It leaves the gems alone and does not stop the coins from
  // being added.
  cheat->inputGem->set_text("abc");
  cheat->inputCoin->set_text("500");
  ASSERT_TRUE(testing_support::Tap(cheat->btnApply->gameObject()));
  EXPECT_EQ(CurrencyManager::GetGem(), gems);
  EXPECT_EQ(CurrencyManager::GetCoin(2), 500);
  EXPECT_TRUE(Shown(cheat->cheatRoot.get()));

  // Spaces around the number and a single sign are accepted. Otherwise the whole text must be an
  // integer: "5x" gives 0 and not 5, and "1e3" gives 0 and not 1. 99999999999 exceeds the int
  // range and also gives 0, not the largest int.
  for (const auto& [text, value] : std::vector<std::pair<std::string, int>>{{"12", 12},
                                                                            {" 7 ", 7},
                                                                            {"-3", -3},
                                                                            {"+4", 4},
                                                                            {"+-4", 0},
                                                                            {"", 0},
                                                                            {"1e3", 0},
                                                                            {"99999999999", 0},
                                                                            {"5x", 0}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(CheatManager::ParseAmount(text), value);
  }
}

}  // namespace cheat_manager_test
