// The hotel list against the local content server: each row's state (not
// downloaded, downloading with its percentage, locked, in progress, all
// levels done), the download, unlock, coin reward and hotel choice; and a
// recycled row whose download or icon arrives after it was bound to another
// hotel.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/currency/currency_manager.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "foundation/utils/date_time_utils.h"
#include "foundation/utils/game_utils_hotels.h"
#include "map/map_test_support.h"
#include "map/navi/navi_controller.h"
#include "map/navi/navi_item.h"
#include "map/world/world_map_controller.h"
#include "platform/engine/clock.h"
#include "screens/downloads/bundle_game_play_manager.h"
#include "screens/popups/msg_box_base.h"
#include "screens/popups/ui_constants.h"
#include "support/content_server_process.h"
#include "support/image_bytes.h"
#include "support/loopback_server.h"

namespace {

using GamePlay::GamePlayManager;

class HotelListTest : public map_test::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    fakes().reachability->reachability = services::NetworkReachability::ReachableViaLocalAreaNetwork;
    Hotel(1)->SetLevel(30);
    Hotel(1)->SetInt("sh_completed", 1);
    StayIn(1);
  }
  // Every address the tables give for hotel content and icons, on this server.
  static void ServeFrom(const std::function<std::string(const std::string&)>& move) {
    for (ModelDownload& row : TableManager::Instance()->tableBundleGamePlay->configs)
      row.path_download = move(row.path_download.value_or(""));
    for (MapData& row : *HotelDataManager::GetListMapData())
      if (row.icon_url && !row.icon_url->empty()) row.icon_url = move(*row.icon_url);
  }
  NaviController* OpenList() {
    Screen()->OnClickBtnWorldMap();
    RunFor(0.5);
    return NaviController::Instance.get();
  }
  static NaviItem* Row(NaviController* list, int hotelId) { return list->GetNaviItem(hotelId); }
  static bool On(const engine::Ref<engine::Object>& o) { return o->activeSelf(); }
  template <class T>
  static bool On(const engine::Ref<T>& c) {
    return c->gameObject()->activeSelf();
  }
  // Which state group shows: "download", "locked", "complete" or "progress".
  static std::string State(NaviItem* row) {
    std::string s;
    if (On(row->downloadRoot)) s += "download";
    if (On(row->lockRoot)) s += "locked";
    if (On(row->completeRoot)) s += "complete";
    if (On(row->unlockRoot)) s += "progress";
    return s;
  }
  bool Pump(const std::function<bool()>& done) { return testing_support::PumpUntil(driver(), done); }
};

TEST_F(HotelListTest, RowsShowEachHotelsStateAndDownloadUnlockRewardAndChooseWork) {
  testing_support::ContentServerProcess server(HOTEL_CONTENT_SERVER_TOOL);
  ASSERT_GT(server.port(), 0) << "the server did not start";
  ServeFrom([&](const std::string& url) { return server.OnPort(url); });
  ASSERT_NE(EnterMap(), nullptr);
  RunFor(0.5);
  NaviController* list = OpenList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->scrollView->itemCount(), 3 + 3) << "a spacer, three hotels, coming soon, a spacer";
  NaviItem* first = Row(list, 1);
  NaviItem* second = Row(list, 2);
  NaviItem* third = Row(list, 3);
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(State(first), "complete");
  EXPECT_EQ(first->txtLevel->text, "30/30");
  EXPECT_EQ(first->txtName->text, GameUtils::GetHotelName(1));
  EXPECT_TRUE(On(first->rewardBlue));
  EXPECT_EQ(first->rewardBlue->txtReward->text, "250");
  EXPECT_EQ(State(second), "download");
  EXPECT_EQ(second->txtDownloadProgress->text, "0%");
  EXPECT_FALSE(On(second->rewardBlue));
  EXPECT_EQ(State(third), "download");

  // A tap on the row presses its download button; the bar climbs to 100.
  ASSERT_TRUE(second->btnChoose->Click());
  EXPECT_TRUE(second->isDownloading);
  EXPECT_FALSE(On(second->btnDownload));
  EXPECT_TRUE(On(second->imgDownloadBg));
  ASSERT_TRUE(second->btnChoose->Click());  // ignored while it downloads
  std::vector<std::string> percents;
  ASSERT_TRUE(Pump([&] {
    const std::string p = second->txtDownloadProgress->text;
    if (percents.empty() || percents.back() != p) percents.push_back(p);
    return !second->isDownloading;
  }));
  EXPECT_EQ(percents.back(), "100%");
  EXPECT_EQ(GamePlayManager::currentHotel.get(), 1) << "the row tap during the download changed nothing";
  // Hotel 1 is complete: the download unlocked hotel 2, shown in progress without a badge.
  EXPECT_TRUE(BundleGamePlayManager::IsDownloaded(2));
  EXPECT_EQ(Hotel(2)->UnLock(), 1);
  EXPECT_EQ(State(second), "progress");
  EXPECT_EQ(second->txtLevel->text, "0/20");
  EXPECT_FALSE(On(second->rewardBlue));
  ASSERT_TRUE(Pump([&] { return On(second->imgHotel); })) << "its icon from the server";
  EXPECT_NE(second->imgHotel->sprite, nullptr);

  // Hotel 3 downloads too, but stays locked until hotel 2 is complete.
  ASSERT_TRUE(third->btnDownload->Click());
  ASSERT_TRUE(Pump([&] { return !third->isDownloading; }));
  EXPECT_EQ(State(third), "locked");
  EXPECT_EQ(third->txtCompleteHotelName->text, "Complete " + GameUtils::GetHotelName(2) + " to unlock");
  ASSERT_TRUE(third->btnChoose->Click());  // presses Unlock
  auto* box = dynamic_cast<MsgBoxBase*>(popups().uiPool[UIConstants::UIMsgBox].get());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Hotel(3)->UnLock(), 0);
  box->OnClickBtnClose();
  RunFor(0.5);

  // Shown again, hotel 2's coin reward is there; a row tap claims it and changes no hotel.
  list->OnHide();
  RunFor(0.5);
  list = OpenList();
  second = Row(list, 2);
  ASSERT_TRUE(On(second->rewardBlue));
  const int coins = CurrencyManager::GetCoin(2);
  ASSERT_TRUE(second->btnChoose->Click());
  EXPECT_EQ(CurrencyManager::GetCoin(2), coins + 250);
  EXPECT_EQ(GamePlayManager::currentHotel.get(), 1);
  RunFor(1.1);
  EXPECT_TRUE(On(second->rewardBlue->countDown));
  EXPECT_EQ(second->rewardBlue->txtTimer->text, "03h:59m");
  engine::DateTime next;
  ASSERT_TRUE(DateTimeUtils::TryParseStored(Hotel(2)->TimeReward(), next));
  EXPECT_NEAR((next - engine::DeviceClock::LocalNow()).TotalSeconds(), 14400 - 1.1, 2);

  // With nothing to press, a row tap closes the list and changes the map to that hotel.
  ASSERT_TRUE(second->btnChoose->Click());
  EXPECT_EQ(GamePlayManager::currentHotel.get(), 2);
  EXPECT_EQ(MapController::Instance()->worldMapController->currentMapId, 2);
  RunFor(0.5);
  EXPECT_FALSE(popups().IsActivePopup(UIConstants::UINavi));
}

TEST_F(HotelListTest, ARowReboundToAnotherHotelIgnoresTheFirstHotelsDownloadAndIcon) {
  testing_support::LoopbackServer server;
  std::ifstream zip(std::filesystem::path(build_settings::kBinaryDir) / "content_server/hotels/hotel2.zip",
                    std::ios::binary);
  std::ostringstream bytes;
  bytes << zip.rdbuf();
  server.Set("/hotels/hotel2.zip", {.body = bytes.str(), .delaySeconds = 0.1});
  ServeFrom([&](const std::string& url) {
    const size_t path = url.find('/', url.find("//") + 2);
    return server.Url(url.substr(path));
  });
  ASSERT_NE(EnterMap(), nullptr);
  RunFor(0.5);
  NaviController* list = OpenList();
  ASSERT_NE(list, nullptr);
  NaviItem* row = Row(list, 2);
  ASSERT_TRUE(row->btnDownload->Click());
  ASSERT_TRUE(row->isDownloading);
  // The list scrolls: the same row object now shows hotel 3.
  row->Init(list->listMapData[2], list);
  ASSERT_EQ(row->mapData.hotel_id, 3);
  ASSERT_TRUE(Pump([] { return BundleGamePlayManager::IsDownloaded(2); }));
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_EQ(row->txtName->text, GameUtils::GetHotelName(3));
  EXPECT_EQ(State(row), "download") << "hotel 3's own state";
  EXPECT_EQ(row->txtDownloadProgress->text, "0%");
  EXPECT_TRUE(On(row->btnDownload));
  EXPECT_FALSE(row->isDownloading);
  EXPECT_EQ(Hotel(2)->UnLock(), 0) << "no unlock written through a row bound elsewhere";
  EXPECT_EQ(Hotel(3)->UnLock(), 0);

  // An icon that arrives for the hotel the row showed before does not land on the new one.
  const std::vector<uint8_t> png = testing_support::EncodePng(2, 2, std::vector<uint8_t>(16, 200));
  server.Set("/icons/hotel2.png", {.body = std::string(png.begin(), png.end()), .delaySeconds = 0.1});
  Hotel(2)->SetUnLock(1);
  row->Init(list->listMapData[1], list);  // hotel 2: in progress, its icon asked for
  EXPECT_FALSE(On(row->imgHotel));
  row->Init(list->listMapData[0], list);  // hotel 1: the built-in picture
  ASSERT_TRUE(On(row->imgHotel));
  const auto builtIn = row->imgHotel->sprite;
  for (int i = 0; i < 40; ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(row->imgHotel->sprite, builtIn);
  EXPECT_TRUE(On(row->imgHotel));
}

}  // namespace
