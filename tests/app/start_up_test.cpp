// The game from process start, headless on the virtual clock: the start
// scene, the facade's call-in, the content check, the start-up calls and the
// next scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "foundation/crypto/encrypt_utils.h"
#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "foundation/json/json_utils.h"
#include "foundation/lives/heart_manager.h"
#include "foundation/tables/table_manager.h"
#include "foundation/utils/game_utils_hotels.h"
#include "level/floor/customer_manager.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "level/game_support.h"
#include "level/level_stand_in.h"
#include "level/tutorial/tutorial_controller.h"
#include "level/ui/ui_game_lose.h"
#include "level/ui/ui_game_pause.h"
#include "level/ui/ui_game_win.h"
#include "level/ui/ui_lose_heart.h"
#include "level/ui/ui_topbar_gameplay.h"
#include "map/map_controller.h"
#include "map/ui_map.h"
#include "map/world/world_map_controller.h"
#include "online/api/api_constants.h"
#include "platform/core/log.h"
#include "platform/engine/random.h"
#include "platform/net/http_settings.h"
#include "platform/preferences/memory_preference_store.h"
#include "platform/preferences/preferences.h"
#include "platform/resources/paths.h"
#include "screens/downloads/download_data.h"
#include "screens/downloads/download_data_scene.h"
#include "screens/downloads/download_define.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/scenes/game_scene_manager.h"
#include "screens/top_bar/top_bar_controller.h"
#include "screens/top_bar/top_bar_manager.h"
#include "support/engine_fixture.h"
#include "support/game/scenario.h"
#include "support/level_driver.h"
#include "support/loopback_server.h"
#include "support/tap.h"
#include "support/temp_dir.h"
#include "support/timed_log.h"

namespace {

namespace fs = std::filesystem;

// Starts the game with app::BuildGame on a virtual clock and checks which calls start-up makes, in
// what order and when, and which scene follows. The fixture seeds an offline first run; a test
// changes the scenario, the announced content list or the resource folder before building, then
// runs frames until a scene or popup appears. Log lines stamped with virtual time are the main
// evidence, and the list below is their exact expected order. Several tests play on, to a quit, a
// win or a loss, and check lives, coins and the map.
const std::vector<std::string> kStartUpCalls = {
    "TableManager::Init",
    "GamePlayDataManager::GetGeneralData",
    "GameManager::Init",
    "ContentBundleLoader::PreloadAssetBundle",
    "APIServerManager::DoLogin",
    "BundleGamePlayManager::CheckHasBundleAutoUpdate",
    "LoadNextScene",
};

// Holds what a run needs: the fakes, a temporary data folder and the timed log. The constructor
// and NewRun both end in Prepare, so a first and a repeated run start from the same seed.
class StartUpTest : public testing_support::EngineTest {
 protected:
  using Line = testing_support::TimedLog::Line;

  StartUpTest() {
    engine::Paths::SetPersistentDataPath(data_.path());
    Prepare();
  }

  // A fresh run (a new engine, store and fakes) for tables of cases.
  void NewRun() {
    // The restart comes first because the later lines bind to what it creates: the log must follow
    // the new driver's clock, or its times would belong to the old run. The empty preference store
    // keeps one case's saved progress from turning the next into a later run. The folder data_ is
    // not renewed.
    Restart();
    engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
    services_ = services::InstallFakeServices();
    timed_.Follow(driver().sharedClock());
    Prepare();
  }

  // A first run offline unless a test says otherwise; the tip is seeded.
  void Prepare() {
    services_ = fakes();
    testing_support::Scenario::FirstRun().Apply(services_);
    engine::LookRandom::InitState(12);
    // Cleared last, so that lines logged while seeding do not count as part of the run.
    timed_.Clear();
  }

  // The remote configuration announces the content list of `version` at `listUrl`.
  void Announce(int version, const std::string& listUrl) {
    // Tests call this before BuildGame, so the value is in place when the game reads its
    // configuration. The descriptor travels as one JSON string under a single remote value.
    ModelDownload descriptor;
    descriptor.file_key = DownloadDefine::RemoteKey;
    descriptor.file_name = "remote_list.json";
    descriptor.path_download = listUrl;
    descriptor.path_save = "remote_config";
    descriptor.version = version;
    services_.analytics->SetActiveValue(DownloadDefine::RemoteValueName, JsonUtils::SerializeObject(descriptor));
  }

  // The start-up calls made, with their times.
  std::vector<Line> Calls() const { return timed_.Starting("InitData: ", " failed: "); }
  static std::vector<std::string> Names(const std::vector<Line>& lines) {
    return testing_support::TimedLog::Texts(lines);
  }
  double TimeOf(const std::string& fragment) const { return timed_.TimeOf(fragment); }

  std::string active() { return eng().activeSceneName(); }
  static DownloadDataScene* StartScreen() { return DownloadDataScene::Instance.get(); }
  // The start screen's label as the frame leaves it, before a scene switch
  // at the frame's end replaces the screen.
  std::vector<std::string>& WatchStartScreenLabel() {
    // The hook runs every frame and must cope with a missing start screen, which is gone after the
    // scene switch. It belongs to the current engine, so a test that restarts has to add it again.
    eng().AddFrameHook(engine::FrameStep::Destruction, [this] {
      if (DownloadDataScene* s = StartScreen()) {
        // Stores a label only when it differs from the last one: frames showing 0%, 0%, 1% leave
        // two entries. Tests that demand strictly rising percentages rely on this.
        if (labels_.empty() || labels_.back() != s->txtPercent->text) labels_.push_back(s->txtPercent->text);
        // Latches: once the progress group has been seen, the flag stays true even after the group
        // is hidden.
        if (s->groupProcess->activeSelf()) groupShown_ = true;
      }
    });
    return labels_;
  }

  services::FakeServices services_;
  testing_support::TempDir data_;
  // Built from the base fixture's driver, which exists before this member, so times are virtual
  // seconds and not wall-clock time.
  testing_support::TimedLog timed_{driver().sharedClock()};
  bool groupShown_ = false;

 private:
  std::vector<std::string> labels_;
};

TEST_F(StartUpTest, FirstRunOfflineMakesTheSevenCallsOneSecondAfterTheCallInThenEntersTheFirstLevel) {
  // Hooked before the build so the first frames are seen. The reference stays live and fills while
  // the game runs.
  const std::vector<std::string>& labels = WatchStartScreenLabel();
  app::BuildGame(eng());
  EXPECT_EQ(active(), "DownloadData");
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "GamePlay"; }, 5));

  const double callIn = TimeOf("OnCheckDownloadResource: first run");
  // The call-in is due 0.1 s after start; the tolerance is one and a half frames at 60 frames a
  // second, 0.025 s.
  EXPECT_NEAR(callIn, 0.1, 1.5 / 60);
  const std::vector<Line> calls = Calls();
  EXPECT_EQ(Names(calls), kStartUpCalls);
  // Exact equality of doubles is sound here: lines logged within one frame carry the same clock
  // value.
  for (const Line& call : calls) EXPECT_EQ(call.time, calls.front().time) << call.text << ": all in one frame";
  // The call-in at 0.1 s plus the one-second wait gives 1.1 s. The tolerance grows to two and a
  // half frames because two waits can each round up to a frame.
  EXPECT_NEAR(calls.front().time, 1.1, 2.5 / 60);

  EXPECT_NE(TableManager::Instance()->tableGlobal, nullptr);
  EXPECT_FALSE(GamePlay::GamePlayDataManager::generalData->configType.empty());
  ASSERT_EQ(services_.formPost->posts().size(), 1u) << "the start-up's login";
  EXPECT_EQ(services_.formPost->posts()[0].url, *APIConstants::API_URL + "/user_login_by_device_id");
  EXPECT_EQ(*GamePlay::GamePlayManager::currentHotel, 1);
  EXPECT_EQ(*GamePlay::GamePlayManager::currentLevel, 1);
  // Shows that hotel 1's level file was really parsed, not just that the current level was set.
  EXPECT_EQ(GamePlay::GamePlayDataManager::Instance()->parsedHotel, 1);
  ASSERT_NE(GamePlay::GamePlayManager::Instance(), nullptr);
  EXPECT_TRUE(GamePlay::GamePlayManager::Instance()->IsInGame());

  // No content check on the first run, and the start screen's progress stays as it was.
  EXPECT_FALSE(groupShown_);
  for (const std::string& label : labels) EXPECT_EQ(label.find("Downloading "), std::string::npos) << label;
  EXPECT_FALSE(log().Contains("remote_name"));
}

TEST_F(StartUpTest, ASecondCallInIsIgnoredSoTheStartUpRunsOnce) {
  app::BuildGame(eng());
  // Waits for the first call-in alone. The start-up calls come a second later, so the second
  // call-in below lands inside that wait, where a doubled start-up could arise.
  ASSERT_TRUE(driver().RunUntil([] { return DownloadData::Instance()->checkCalls == 1; }, 1));
  DownloadData::Instance()->OnCheckDownloadResource();
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "GamePlay"; }, 5));
  // A second start-up chain would make its calls about a second after its call-in, so two more
  // seconds give it time to show up in the log.
  RunFor(2);
  EXPECT_EQ(Names(Calls()), kStartUpCalls);
  EXPECT_EQ(log().Count("OnCheckDownloadResource call 2 ignored"), 1);
  EXPECT_EQ(active(), "GamePlay");
}

// The open popup under `path`, as its type, once its first frame has wired its buttons.
template <class T>
T* PopupOpen(const std::string& path) {
  // Looks up with find, not operator[], so that asking for a popup does not add an empty entry to
  // the pool. The result is null when the entry is missing, empty or of another type.
  auto& pool = PopupManager::Instance()->uiPool;
  auto it = pool.find(path);
  return it == pool.end() ? nullptr : dynamic_cast<T*>(it->second.get());
}

TEST_F(StartUpTest, QuittingTheFirstLevelFromThePausePopupSpendsOneLifeAndLoadsTheMapThroughTheLoadingPopup) {
  GamePlay::TutorialController::MarkDone(1, 1);  // level 1 without its lesson
  app::BuildGame(eng());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "GamePlay"; }, 5));
  // The goal popup covers the level at first, so the pause button is tapped after it has closed.
  ASSERT_TRUE(driver().RunUntil([] { return !PopupManager::Instance()->IsActivePopup(UIConstants::UIGoal); }, 5));
  // The baseline is read after start-up and before the quit, so the checks do not depend on how
  // many lives a new player gets.
  const int lives = HeartManager::GetHeart();

  ASSERT_TRUE(testing_support::Tap(GamePlay::UiTopbarGameplay::Instance()->btnPause->gameObject()));
  RunFrames(1);
  auto* pause = PopupOpen<GamePlay::UIGamePause>(UIConstants::UIGamePause);
  ASSERT_NE(pause, nullptr);
  RunFor(0.5);  // the popup's show animation
  ASSERT_TRUE(testing_support::Tap(pause->btnQuit->gameObject()));
  RunFrames(1);
  auto* confirm = PopupOpen<GamePlay::UILoseHeart>(UIConstants::UILoseHeart);
  ASSERT_NE(confirm, nullptr);
  RunFor(0.5);
  ASSERT_TRUE(testing_support::Tap(confirm->btnYes->gameObject()));
  (void)testing_support::Tap(confirm->btnYes->gameObject());  // a second tap during the switch does nothing more
  // No frame has run since the tap, so this shows that confirming ends the level and takes the
  // life at once, before the loading popup or the map appears.
  EXPECT_FALSE(GamePlay::GamePlayManager::Instance()->IsInGame());
  EXPECT_EQ(HeartManager::GetHeart(), lives - 1);
  RunFrames(1);
  EXPECT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UILoading));

  ASSERT_TRUE(driver().RunUntil([&] { return active() == "Map"; }, 3));
  EXPECT_EQ(HeartManager::GetHeart(), lives - 1);
  // Together with the unchanged life count, this proves that the second tap neither charged again
  // nor started a second load.
  EXPECT_EQ(log().Count("LoadScene Map"), 1);
}

// The first level as the level file describes it, played on hotel 1's
// floor: four guests come; two get a room at a tap, which is the goal; the
// others and the unpaid check-outs run out of patience and leave.
TEST_F(StartUpTest, TheFirstLevelRunsFromItsLevelFileToAWinAndTheMap) {
  GamePlay::TutorialController::MarkDone(1, 1);  // level 1 without its lesson
  app::BuildGame(eng());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "GamePlay"; }, 5));
  GamePlay::GamePlayManager* level = GamePlay::GamePlayManager::Instance();
  // The expected numbers come from the parsed level file, so the test follows the file when its
  // values change. The room loop further down still assumes a goal of two.
  const GamePlay::LevelData& authored = GamePlay::GamePlayDataManager::Instance()->allLevelData.at(1);
  EXPECT_EQ(level->currentLevelData.num_cus, authored.num_cus);
  EXPECT_EQ(level->currentLevelData.keys, authored.keys);
  ASSERT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIGoal));
  auto* screen = engine::FindObjectOfType<GamePlay::LevelStandIn>();
  RunFrames(1);
  EXPECT_EQ(screen->txtGoal->text, "Give " + std::to_string(authored.keys) + " guests a room");

  ASSERT_TRUE(driver().RunUntil([] { return !PopupManager::Instance()->IsActivePopup(UIConstants::UIGoal); }, 5));
  GamePlay::UiTopbarGameplay* bar = GamePlay::UiTopbarGameplay::Instance();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->txtTime->text, GamePlay::GameSupport::GetTimeFormat(authored.time_limit));
  // The extra 0.05 s is three frames, enough to bring the clock display past the tenth second
  // without coming near the eleventh.
  RunFor(10.05);
  const std::string shown = GamePlay::GameSupport::GetTimeFormat(authored.time_limit - 10);
  EXPECT_EQ(bar->txtTime->text, shown);

  // Focus loss pauses the level behind the pause popup; its Continue resumes it.
  eng().SendApplicationFocus(false);
  EXPECT_TRUE(level->IsPause());
  // Five seconds pass with the level paused. If the clock still ran, the text would differ from
  // the one kept in `shown`.
  RunFor(5);
  EXPECT_EQ(bar->txtTime->text, shown) << "the clock stands";
  eng().SendApplicationFocus(true);
  auto* pause = PopupOpen<GamePlay::UIGamePause>(UIConstants::UIGamePause);
  ASSERT_NE(pause, nullptr);
  ASSERT_TRUE(pause->btnContinue->Click());
  EXPECT_FALSE(level->IsPause());
  // Played time is now 10.05 + 1.05 = 11.1 s, the five paused seconds not included, hence the
  // limit minus 11.
  RunFor(1.05);
  EXPECT_EQ(bar->txtTime->text, GamePlay::GameSupport::GetTimeFormat(authored.time_limit - 11));

  const int lives = HeartManager::GetHeart();
  // Each round waits for a guest at check-in before pressing a room, because guests arrive over
  // time.
  for (const char* room : {"room_1", "room_2"}) {
    ASSERT_TRUE(
        driver().RunUntil([] { return GamePlay::CustomerManager::Instance()->GetFirstCusCheckIn("checkin"); }, 30));
    ASSERT_TRUE(testing_support::PressFloorObject(testing_support::FindFloorObject(room))) << room;
  }
  EXPECT_EQ(GamePlay::GamePlayManager::dataCount->keys, authored.keys);
  // Meeting the goal does not end the level; the result comes once the last guest is gone. The
  // level's own time limit bounds the wait.
  ASSERT_TRUE(driver().RunUntil([] { return GamePlay::GamePlayManager::HasGameResult(); }, authored.time_limit));
  EXPECT_EQ(GamePlay::GamePlayManager::dataCount->num_cus, authored.num_cus) << "the level ended with its last guest";
  EXPECT_EQ(GamePlay::GamePlayManager::previousState.get(), GamePlay::GamePreviousState::Win);
  ASSERT_TRUE(driver().RunUntil([] { return PopupManager::Instance()->IsActivePopup(UIConstants::UIGameWin); }, 3))
      << "the win popup follows the main character's reaction";
  EXPECT_EQ(DataManager::Get()->GetDataHotel(1)->Level(), 1);
  RunFrames(1);
  EXPECT_EQ(screen->txtState->text, "Level won");
  auto* win = PopupOpen<GamePlay::UIGameWin>(UIConstants::UIGameWin);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(CurrencyManager::GetCoin(1), win->coinTotal) << "the win popup credited its total";

  ASSERT_TRUE(win->btnGreat->Click());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "Map"; }, 3));
  EXPECT_EQ(HeartManager::GetHeart(), lives) << "a won level costs no life";
  // The level manager and the top bar outlive the switch to the map, so the pointers taken during
  // the level are still read here.
  EXPECT_FALSE(level->IsInGame());
  EXPECT_FALSE(bar->gameObject()->activeInHierarchy()) << "the in-level canvas is hidden";
  EXPECT_FALSE(GamePlay::GameSupport::IsFirstTimePlay()) << "the next run opens the map";
}

TEST_F(StartUpTest, TheFirstLevelEndsByItsClockAsALossThatCostsOneLife) {
  GamePlay::TutorialController::MarkDone(1, 1);  // level 1 without its lesson
  app::BuildGame(eng());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "GamePlay"; }, 5));
  const int lives = HeartManager::GetHeart();
  const int limit = GamePlay::GamePlayManager::Instance()->currentLevelData.time_limit;
  // Nothing is tapped, so no guest gets a room and the clock decides. The ten extra seconds cover
  // the time before the clock starts, while the goal popup is up.
  ASSERT_TRUE(driver().RunUntil([] { return GamePlay::GamePlayManager::HasGameResult(); }, limit + 10));
  EXPECT_EQ(GamePlay::GamePlayManager::previousState.get(), GamePlay::GamePreviousState::NotEnoughKey);
  // The life goes when the result is set, before the lose popup opens. Closing that popup must not
  // take another, which the last check confirms.
  EXPECT_EQ(HeartManager::GetHeart(), lives - 1);
  auto* screen = engine::FindObjectOfType<GamePlay::LevelStandIn>();
  ASSERT_TRUE(driver().RunUntil([] { return PopupManager::Instance()->IsActivePopup(UIConstants::UIGameLose); }, 3))
      << "the lose popup follows the main character's reaction";
  RunFrames(1);
  EXPECT_EQ(screen->txtState->text, "Level lost");
  auto* lose = PopupOpen<GamePlay::UIGameLose>(UIConstants::UIGameLose);
  ASSERT_NE(lose, nullptr);
  ASSERT_TRUE(lose->btnClose->Click());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "Map"; }, 3));
  EXPECT_EQ(HeartManager::GetHeart(), lives - 1) << "the loss spent its life already";
}

TEST_F(StartUpTest, LaterRunWithAnUnchangedDescriptorLoadsTheMapCountingToOneHundredOverOneAndAHalfSeconds) {
  // Seeds over the first run that Prepare applied. Nothing is announced, so the content check
  // finds nothing to download.
  testing_support::Scenario::ReturningPlayer().Apply(services_);
  const std::vector<std::string>& labels = WatchStartScreenLabel();
  app::BuildGame(eng());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "Map"; }, 6));

  const double callIn = TimeOf("OnCheckDownloadResource: content check");
  EXPECT_NEAR(callIn, 0.1, 1.5 / 60);
  const std::vector<Line> calls = Calls();
  EXPECT_EQ(Names(calls), kStartUpCalls);
  // Measured from the logged call-in and not from zero, so a late call-in does not blur the
  // one-second wait.
  EXPECT_NEAR(calls.front().time - callIn, 1.0, 1.5 / 60);

  // The label counts 0 to 100 once the map is ready; the map is released at 100.
  EXPECT_TRUE(groupShown_);
  std::vector<int> percents;
  for (const std::string& label : labels) {
    EXPECT_EQ(label.find("Downloading "), std::string::npos) << label;
    // "Loading " is eight characters long, so "Loading 42%" leaves "42%", and stoi stops at the
    // percent sign and gives 42.
    if (label.rfind("Loading ", 0) == 0) percents.push_back(std::stoi(label.substr(8)));
  }
  // One and a half seconds are about 90 frames, each adding a little over one percent. At least 60
  // different values prove a gradual count, not a jump.
  ASSERT_GE(percents.size(), 60u);
  EXPECT_EQ(percents.front(), 0);
  EXPECT_EQ(percents.back(), 100);
  for (size_t i = 1; i < percents.size(); ++i) EXPECT_GT(percents[i], percents[i - 1]);
  const double mapActive = TimeOf("Scene Map is active");
  // The count takes 1.5 s and the switch a few frames more: the expected 1.55 s with its tolerance
  // allows about 1.51 to 1.59 s.
  EXPECT_NEAR(mapActive - TimeOf("LoadScene Map"), 1.5 + 3.0 / 60, 2.5 / 60);
  EXPECT_FALSE(GamePlay::GamePlayManager::Instance()->IsInGame());

  // The map shows the top bar and the map screen over the current hotel's background.
  RunFor(0.1);
  TopBarController* bar = TopBarManager::Instance()->topBarController.get();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
  ASSERT_NE(MapController::Instance(), nullptr);
  EXPECT_EQ(MapController::Instance()->worldMapController->currentMapId, 1);
  ASSERT_NE(UIMap::Instance(), nullptr);
  EXPECT_EQ(UIMap::Instance()->txtLevel->text, "2") << "the level after the one won";
}

TEST_F(StartUpTest, AReturningPlayerFromAProfileFindsTheirBalancesOnTheMap) {
  testing_support::Scenario::FromProfile("support/profiles/returning_offline.json").Apply(services_);
  app::BuildGame(eng());
  ASSERT_TRUE(driver().RunUntil([&] { return active() == "Map"; }, 6));
  // Six frames on the map let the top bar fill its labels before they are read.
  RunFor(0.1);
  EXPECT_EQ(HeartManager::GetHeart(), 2);
  TopBarController* bar = TopBarManager::Instance()->topBarController.get();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->txtGem->text, "40");
  EXPECT_EQ(bar->txtCoin->text, "500");
  EXPECT_EQ(bar->txtHeart->text, "2");
}

TEST_F(StartUpTest, TheSameSeedOnTheFixedStepGivesTheSameRun) {
  auto run = [&] {
    NewRun();
    // Seeded after NewRun and before the build, so that both runs draw the same numbers from the
    // start. Prepare seeds the separate LookRandom generator.
    engine::Random::InitState(7);
    app::BuildGame(eng());
    app::RunHeadlessFrames(driver(), 300);
    // Returned by value, which matters because the second run clears the log that the first result
    // came from.
    return timed_.Lines();
  };
  const std::vector<Line> first = run();
  const std::vector<Line> second = run();
  // At this point timed_ holds the second run. 300 frames are five seconds, and this guards
  // against two runs that match only because neither got far.
  ASSERT_GT(timed_.TimeOf("Scene GamePlay is active"), 0) << "the run reached the first level";
  // Asserted before the loop, since equal names also mean equal lengths and `second` is indexed by
  // the first run's positions.
  ASSERT_EQ(Names(first), Names(second));
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].time, second[i].time) << first[i].text;
}

TEST_F(StartUpTest, TheMapProgressLabelTruncatesThePercentage) {
  testing_support::Scenario::ReturningPlayer().Apply(services_);
  app::BuildGame(eng());
  // The callback is set once the map load has begun. The test then calls it directly, so it can
  // feed exact fractions without waiting for the timed count.
  ASSERT_TRUE(driver().RunUntil([] { return GameSceneManager::Instance()->onProgressCallBack != nullptr; }, 3));
  struct Case {
    float progress;
    const char* text;
  };
  // 0.999 is 99.9 percent and must read 99, so the label does not claim 100 before the load is
  // complete. The bar keeps the untruncated fraction.
  for (const Case& c :
       {Case{0, "Loading 0%"}, Case{0.5f, "Loading 50%"}, Case{0.999f, "Loading 99%"}, Case{1, "Loading 100%"}}) {
    GameSceneManager::Instance()->onProgressCallBack(c.progress);
    EXPECT_EQ(StartScreen()->txtPercent->text, c.text);
    EXPECT_FLOAT_EQ(StartScreen()->imgProcess->fillAmount, c.progress);
  }
}

TEST_F(StartUpTest, LaterRunWithFilesToDownloadShowsTheRisingPercentageThenMakesTheCalls) {
  testing_support::LoopbackServer server;
  auto row = [&](const std::string& key, const std::string& name, const std::string& folder) {
    ModelDownload r;
    r.file_key = key;
    r.file_name = name;
    r.path_download = server.Url("/" + name);
    r.path_save = folder;
    r.version = 10004005;
    return r;
  };
  const std::vector<ModelDownload> list = {row("general", "GeneralData.json", "GamePlayData/General"),
                                           row("extra", "extra.bin", "content")};
  server.Set("/remote_list.json", {.body = JsonUtils::SerializeObject(list)});
  // Stored encrypted, as the game expects this file to be. The value 99 is read back at the end to
  // prove that the downloaded copy was used.
  server.Set("/GeneralData.json", {.body = EncryptUtils::EncryptStringDefault(R"({"coinLike": 99})")});
  // The size and the delay stretch the transfer over several frames, so that more than one
  // percentage reaches the label.
  server.Set("/extra.bin", {.body = std::string(300000, 'x'), .delaySeconds = 0.05});
  testing_support::Scenario::ReturningPlayer().Online().Apply(services_);
  Announce(6, server.Url("/remote_list.json"));
  const std::vector<std::string>& labels = WatchStartScreenLabel();
  // Online: the remote configuration is fetched first, and its arrival calls the start-up in.
  app::BuildGame(eng());
  // One frame lets the game ask for the dependency check. The fake then completes the check and
  // the fetch by hand, in that order.
  Step();
  ASSERT_TRUE(services_.analytics->CompleteDependencyCheck(services::DependencyStatus::Available));
  ASSERT_TRUE(services_.analytics->CompleteFetch(services::FetchStatus::Success));
  // The files come over a real loopback connection, so frames are pumped while the transfers go
  // on.
  ASSERT_TRUE(testing_support::PumpUntil(driver(), [&] { return active() == "Map"; }));
  EXPECT_LT(TimeOf("OnCheckDownloadResource: content check"), 1.0) << "the fetch, not the 5 s fall-back";

  // "Downloading " is twelve characters long, so "Downloading 37%" leaves "37%", which stoi reads
  // as 37.
  std::vector<int> downloading;
  for (const std::string& label : labels)
    if (label.rfind("Downloading ", 0) == 0) downloading.push_back(std::stoi(label.substr(12)));
  ASSERT_GE(downloading.size(), 2u);
  for (size_t i = 1; i < downloading.size(); ++i) EXPECT_GT(downloading[i], downloading[i - 1]);
  EXPECT_EQ(downloading.back(), 100);

  // The 1 s wait starts after the last file; the general data read then takes the downloaded copy.
  const std::vector<Line> calls = Calls();
  EXPECT_EQ(Names(calls), kStartUpCalls);
  // "extra" is the last row in the list, so its log line marks the end of the downloads from which
  // the wait is measured.
  EXPECT_NEAR(calls.front().time - TimeOf("set key extra"), 1.0, 1.5 / 60);
  EXPECT_GT(TimeOf("set key general"), 0);
  EXPECT_EQ(GamePlay::GamePlayDataManager::generalData->coinLike, 99);
}

// A content server that keeps the connection alive, serves the first file
// and stalls in the second: the stalled transfer ends after the stall
// time-out, the check finishes as after any failed file, and the map loads.
TEST_F(StartUpTest, LaterRunAgainstAServerStallingOnAKeptAliveConnectionStillReachesTheMap) {
  // A short stall time-out keeps the test quick. The setting is shared beyond this test, so it has
  // to be put back.
  net::SetHttpSettings({.connectTimeoutSeconds = 5, .stallTimeoutSeconds = 0.3});
  testing_support::LoopbackServer server;
  auto row = [&](const std::string& key, const std::string& name) {
    ModelDownload r;
    r.file_key = key;
    r.file_name = name;
    r.path_download = server.Url("/" + name);
    r.path_save = "content";
    r.version = 10004005;
    return r;
  };
  server.Set("/remote_list.json", {.body = JsonUtils::SerializeObject(std::vector<ModelDownload>{
                                       row("first", "first.bin"), row("second", "second.bin")})});
  server.Set("/first.bin", {.body = std::string(200000, 'a')});
  // The server sends 50,000 of the 200,000 bytes and then goes quiet without closing, so only the
  // time-out can end the transfer.
  server.Set("/second.bin", {.body = std::string(200000, 'b'), .stallAt = 50000});
  testing_support::Scenario::ReturningPlayer().Online().Apply(services_);
  Announce(6, server.Url("/remote_list.json"));
  app::BuildGame(eng());
  Step();
  ASSERT_TRUE(services_.analytics->CompleteDependencyCheck(services::DependencyStatus::Available));
  ASSERT_TRUE(services_.analytics->CompleteFetch(services::FetchStatus::Success));
  const bool reached = testing_support::PumpUntil(driver(), [&] { return active() == "Map"; });
  // Restored before the assertion: a failing ASSERT leaves the test at once, and later tests would
  // then run with the 0.3 s time-out.
  net::SetHttpSettings({});
  ASSERT_TRUE(reached);
  EXPECT_EQ(DataManager::Get()->download.GetInt("first"), 10004005);
  // A finished file records its version under its key; the stalled one leaves 0, so it does not
  // pass for downloaded.
  EXPECT_EQ(DataManager::Get()->download.GetInt("second"), 0);
  EXPECT_GT(TimeOf("Download failed : second"), 0);
  EXPECT_EQ(Names(Calls()), kStartUpCalls);
}

TEST_F(StartUpTest, AFailedCallIsLoggedByNameAndWithoutTablesTheStartScreenSaysSo) {
  struct Case {
    const char* name;
    const char* removed;  // a built-in resource file taken away
    const char* failedCall;
    bool goesOn;
  };
  // The cases cover three outcomes: a failure that start-up survives, one in the first call that
  // stops the rest, and one in the last call, after the other six were made.
  const Case cases[] = {
      {"general data unreadable", "GamePlayData/General/GeneralData.json", "GamePlayDataManager::GetGeneralData", true},
      {"a built-in table missing", "game_config/table_global.json", "TableManager::Init", false},
      {"hotel 1's level file missing", "GamePlayData/Hotel/Hotel1/DataFile.json", "LoadNextScene", false},
  };
  const fs::path built = engine::Paths::ResourcesPath();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    testing_support::TempDir resources;
    // Each case works on its own copy of the resources, so taking a file away leaves the real
    // folder and the next case untouched.
    fs::copy(built, resources.path(), fs::copy_options::recursive);
    // remove returns false when the file is not there, so a wrong path in the table fails the test
    // instead of checking an intact game.
    ASSERT_TRUE(fs::remove(resources.path() / c.removed));
    engine::Paths::SetResourcesPath(resources.path());

    app::BuildGame(eng());
    // Four virtual seconds cover the 0.1 s call-in, the one-second wait and the move to the next
    // scene. A fixed run is used because two cases never leave the start screen.
    RunFor(4);
    EXPECT_EQ(log().Count(std::string("InitData: ") + c.failedCall + " failed: "), 1);
    if (c.goesOn) {
      EXPECT_EQ(Names(Calls()), kStartUpCalls);
      EXPECT_EQ(active(), "GamePlay");
    } else {
      // A missing table stops start-up at its first call, so one name is listed. The missing level
      // file shows only in LoadNextScene, so all seven are.
      if (std::string(c.failedCall) == "TableManager::Init") {
        EXPECT_EQ(Names(Calls()), std::vector<std::string>{"TableManager::Init"});
      } else {
        EXPECT_EQ(Names(Calls()), kStartUpCalls);
      }
      EXPECT_EQ(active(), "DownloadData");
      EXPECT_TRUE(StartScreen()->groupProcess->activeSelf());
      EXPECT_EQ(StartScreen()->txtPercent->text, DownloadData::StartUpFailedText);
    }
    // Put back before the temporary copy goes out of scope, so the path does not point at a
    // deleted folder.
    engine::Paths::SetResourcesPath(built);
  }
}

}  // namespace
