#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "build/build_settings.h"
#include "foundation/data/data_manager.h"
#include "foundation/game/game_manager.h"
#include "foundation/tables/table_manager.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "map/daily_bonus/daily_bonus_manager.h"
#include "map/map_controller.h"
#include "map/navi/ui_completed_hotel.h"
#include "map/ui_map.h"
#include "map/upgrade/upgrade_claim_controller.h"
#include "platform/engine/object.h"
#include "platform/templates/templates.h"
#include "platform/zip/zip_extractor.h"
#include "screens/downloads/download_data.h"
#include "screens/popups/popup_test_support.h"
#include "screens/popups/ui_coming_soon.h"
#include "screens/rating/ui_support.h"
#include "screens/rewards/ui_game_reward.h"
#include "screens/scenes/game_scenes.h"

namespace map_test {

// The "Map" scene of the game's content on the built-in tables, with the
// level manager of the start scene; tests write stand-in templates for the
// popups other parts of the game build.
class MapTest : public popup_test::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    previousData_ = engine::Paths::PersistentDataPath();
    engine::Paths::SetPersistentDataPath(data_.path());
    PrepareRun();
  }
  void TearDown() override {
    PopupTest::TearDown();
    engine::Paths::SetPersistentDataPath(previousData_);
  }

  // A fresh run with an empty store, for tables of cases; the templates a
  // case removed come back from the built resources.
  void NewRun() {
    RestartRun();
    engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
    fakes() = services::InstallFakeServices();
    std::filesystem::copy(saved_, dir_.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    PrepareRun();
  }

  void PrepareRun() {
    // The run's start-up is over: the analytics facade must not start it again.
    DownloadData::Instance()->checkCalls = 1;
    TableManager::Instance()->Init();
    GamePlay::GamePlayDataManager::GetGeneralData();
    DailyBonusManager::SaveDailyBonusState();  // today's bonus claimed: it has tests of its own
    UISupport::SetKeyClaimRate();              // the rating prompt done with: it has tests of its own
    UISupport::SetKeyRate();
    engine::Object* holder = engine::NewObject("GamePlayManager");
    engine::DontDestroyOnLoad(holder);
    holder->AddComponent<GamePlay::GamePlayManager>();
    engine::Templates::Instantiate("Scenes/DownloadData/UiCanvasGameplay");
    GameScenes::Register(eng());
    DailyBonusManager::SaveDailyBonusState();  // today's bonus claimed: the chain starts after it
  }

  // Hotel `id` installed as its download from the content server leaves it.
  void InstallHotel(int id) {
    const std::filesystem::path zip = std::filesystem::path(build_settings::kBinaryDir) / "content_server/hotels" /
                                      ("hotel" + std::to_string(id) + ".zip");
    const engine::ZipExtractResult result = engine::ExtractZip(zip, data_.path() / "GamePlayData/Hotel");
    ASSERT_TRUE(result.ok) << result.error;
    DataManager::Get()->download.SetInt("bundle_hot" + std::to_string(id), 1);
  }
  void RemoveTemplate(const std::string& path) { std::filesystem::remove(dir_.path() / (path + ".json")); }
  const std::filesystem::path& dataDir() const { return data_.path(); }

  static std::shared_ptr<DataHotel> Hotel(int id) { return DataManager::Get()->GetDataHotel(id); }
  // Later visits keep the hotel the test chose.
  static void StayIn(int hotelId) {
    GameManager::Instance()->ResetOpenNewestMap();
    GamePlay::GamePlayManager::currentHotel = hotelId;
  }

  MapController* EnterMap() {
    EXPECT_TRUE(eng().LoadSceneImmediate("Map"));
    Step();
    return MapController::Instance();
  }
  static UIMap* Screen() { return UIMap::Instance(); }

  // The open popup drawn on top, or nothing.
  UIPopup* TopPopup() {
    UIPopup* top = nullptr;
    for (auto& [key, ref] : popups().uiPool) {
      UIPopup* p = ref.get();
      if (!p || p->isHiding() || !p->gameObject()->activeInHierarchy()) continue;
      if (!top || p->canvas->sortingOrder > top->canvas->sortingOrder) top = p;
    }
    return top;
  }

  // Runs the map and records each popup of the automatic chain (and the
  // reward box as "RewardBox") as it appears, leaving each the way the
  // player does: the reward box by its claim, the coming-soon popup by OK,
  // the completed-hotel popup by its let's-go button, others by their close
  // button. Stops when nothing new opens.
  std::vector<std::string> DriveChain(int limit = 12) {
    std::vector<std::string> seen;
    for (int i = 0; i < limit; ++i) {
      RunFor(1.5);
      if (UIGameReward* box = engine::FindObjectOfType<UIGameReward>()) {
        // Its claim works once the rewards have shown.
        EXPECT_TRUE(driver().RunUntil([box] { return box->txtTap->activeSelf(); }, 5));
        box->btnClaim->Click();
        seen.push_back("RewardBox");
        RunFor(1.5);
        continue;
      }
      UIPopup* open = TopPopup();
      if (!open) break;
      seen.push_back(open->popupName);
      Leave(open);
    }
    return seen;
  }

  static void Leave(UIPopup* popup) {
    if (auto* claim = dynamic_cast<UpgradeClaimController*>(popup)) {
      // As the claim popup does when nothing is left to claim.
      auto finish = claim->onFinish;
      claim->OnClickBtnClose();
      if (finish) finish();
    } else if (auto* soon = dynamic_cast<UIComingSoon*>(popup))
      soon->btnOk->Click();
    else if (auto* done = dynamic_cast<UICompletedHotel*>(popup))
      done->btnLetGo->Click();
    else
      popup->OnClickBtnClose();
  }

 private:
  testing_support::TempDir data_;
  std::filesystem::path previousData_;
};

}  // namespace map_test
