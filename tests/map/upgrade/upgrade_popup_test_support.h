#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "level/game_play_manager.h"
#include "map/upgrade/upgrade_claim_controller.h"
#include "map/upgrade/upgrade_controller.h"
#include "map/upgrade/upgrade_detail_controller.h"
#include "map/upgrade/upgrade_item.h"
#include "map/upgrade/upgrade_manager.h"
#include "map/upgrade/upgrade_utils.h"
#include "online/analytics/firebase_controller.h"
#include "platform/engine/component.h"
#include "platform/preferences/memory_preference_store.h"
#include "platform/preferences/preferences.h"
#include "platform/ui/rect_transform.h"
#include "screens/popups/popup_test_support.h"
#include "screens/popups/ui_constants.h"
#include "screens/top_bar/top_bar_manager.h"
#include "screens/ui_utils/ui_utils_openers.h"
#include "store/ads/all_ads_manager.h"
#include "store/shop/iap_small_controller.h"
#include "upgrade_test_support.h"

namespace upgrade_popup_test {

using upgrade_test::Balance;
using upgrade_test::InEffect;
using upgrade_test::Model;
using upgrade_test::Own;

// A row with a picture of its name and level.
inline UpgradeData PictureRow(int id, const char* name, int level, int coins = 0, int gems = 0, int delivery = 0) {
  UpgradeData row = upgrade_test::Row(id, name, level, coins, gems, delivery);
  row.img = std::string(name) + "-" + std::to_string(level);
  row.quantity = 1;
  row.iconWidth = 200;
  row.iconHeight = 180;
  row.iconPosY = 10;
  return row;
}

// Hotel 1: a desk (3 levels: the second free of delivery, the third 60 s
// away), rooms (room_2 hidden behind room_1) whose second level travels two
// hours, a sofa locked until level 6 and a one-level coffee machine.
inline std::shared_ptr<UpgradeConfig> PopupConfig(int exchangeRate = 20) {
  auto config = std::make_shared<UpgradeConfig>();
  config->exchangeRate = exchangeRate;
  UpgradeData desk1 = PictureRow(1, "checkin_desk", 1), desk2 = PictureRow(1, "checkin_desk", 2, 300),
              desk3 = PictureRow(1, "checkin_desk", 3, 800, 3, 60);
  desk1.bonusPatience = 0;
  desk2.bonusPatience = 1.5f;
  desk3.bonusPatience = 3;
  desk3.gemDelivery = 10;
  desk1.recommend = desk2.recommend = desk3.recommend = 2;
  UpgradeData room1 = PictureRow(2, "room_1", 1), room2 = PictureRow(2, "room_1", 2, 200, 0, 7200);
  room1.targetIds = room2.targetIds = {3};
  room1.checkinPrice = 10;
  room2.checkinPrice = 14;
  room1.productionTime = 6;
  room2.productionTime = 5.25f;
  room2.gemDelivery = 10;
  room1.recommend = room2.recommend = 3;
  UpgradeData hidden = PictureRow(3, "room_2", 1);
  hidden.hide = 1;
  config->data = {desk1, desk2, desk3, room1, room2, hidden};
  for (int level = 1; level <= 3; ++level) {
    UpgradeData sofa = PictureRow(4, "lobby_sofa", level, 100 * level);
    sofa.unlockAt = 6;
    sofa.recommend = 1;
    config->data.push_back(sofa);
  }
  UpgradeData coffee = PictureRow(5, "coffee_machine", 1);
  coffee.foodPrice = 15;
  config->data.push_back(coffee);
  return config;
}

// The upgrade popup of hotel 1 (stored level 3) over the game's templates,
// with a small gem shop that records what it was asked for.
class UpgradePopupTest : public popup_test::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    WriteTemplate(UIConstants::UISmallIAP,
                  R"json({"name": "P", "components": [{"type": "Canvas"}, {"type": "IAPSmallController"}]})json");
    Prepare();
  }
  // Hotel 1 current, at stored level 3, with `config`.
  static void Prepare(std::shared_ptr<UpgradeConfig> config = PopupConfig()) {
    GamePlay::GamePlayManager::currentHotel = 1;
    DataManager::Get()->GetDataHotel(1)->SetLevel(3);
    UseConfig(std::move(config));
  }
  // A fresh run for a row of a table: engine, an empty store and fakes.
  void NewRun(std::shared_ptr<UpgradeConfig> config = PopupConfig()) {
    RestartRun();
    engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
    fakes() = services::InstallFakeServices();
    Prepare(std::move(config));
  }
  static void UseConfig(std::shared_ptr<UpgradeConfig> config) { UpgradeManager::dictUpgradeConfig.get()[1] = config; }

  UpgradeController* OpenUpgrades(std::function<void()> onHide = nullptr) {
    UIUtils::OpenUpgrade(1, std::move(onHide));
    Step();
    return UpgradeController::Instance();
  }
  static UpgradeItem* Entry(int id) {
    UpgradeController* popup = UpgradeController::Instance();
    if (!popup) return nullptr;
    for (const auto& entry : popup->upgradeItems)
      if (entry && entry->currentData.id == id) return entry.get();
    return nullptr;
  }
  static UpgradeDetailController* Pane() {
    UpgradeController* popup = UpgradeController::Instance();
    return popup ? popup->upgradeDetail.get() : nullptr;
  }
  // The pane showing item `id`.
  static UpgradeDetailController* Select(int id) {
    UpgradeItem* entry = Entry(id);
    if (entry) entry->btnSelect->Click();
    return Pane();
  }
  static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Shown(const engine::Ref<engine::Object>& o) { return o && o->activeInHierarchy(); }
  // A tap as the player makes it: only a button on screen answers.
  static bool Press(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject()->activeInHierarchy() && button->Click();
  }
  static std::string Label(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }

  // What the small gem shop was asked for, or -1 when it did not open.
  int SmallShopAsked() {
    auto it = popups().uiPool.find(UIConstants::UISmallIAP);
    auto* shop = it == popups().uiPool.end() ? nullptr : dynamic_cast<IAPSmallController*>(it->second.get());
    return shop ? shop->gemNeed : -1;
  }
  UIPopup* PopupUnder(const std::string& name) {
    auto it = popups().uiPool.find(name);
    return it == popups().uiPool.end() ? nullptr : it->second.get();
  }
  void Wait(int seconds) { driver().wallClock().Jump(engine::TimeSpan::FromWholeSeconds(seconds)); }

  // The ad layer on the mediation network.
  void StartAds() {
    FirebaseController::Instance();
    Step();
    fakes().analytics->CompleteDependencyCheck(services::DependencyStatus::Available);
    ExternalModules::AllAdsManager::Instance()->DoStart();
  }
  // Asks for a video with `button` and plays it to its end or closes it early.
  bool WatchVideo(const engine::Ref<engine::Button>& button, bool toTheEnd) {
    fakes().mediationAds->rewardedAvailable = true;
    if (!Press(button)) return false;
    fakes().mediationAds->PlayRewarded(toTheEnd);
    Step();  // the completion runs at the end of the frame
    return true;
  }
};

// Records the two upgrade announcements in the order heard.
struct Announcements : engine::Component {
  std::vector<std::string> heard;
  void OnItem(const UpgradeItemEvent& e) {
    heard.push_back("item " + std::to_string(e.id) + " " + e.configName + " " + std::to_string(e.hotelId));
  }
  void OnUi(const UpgradeUpdateUiEvent& e) { heard.push_back("ui " + std::to_string(e.id)); }
  void Awake() override {
    EventManager::Subscribe(this, &Announcements::OnItem);
    EventManager::Subscribe(this, &Announcements::OnUi);
  }
};

}  // namespace upgrade_popup_test
