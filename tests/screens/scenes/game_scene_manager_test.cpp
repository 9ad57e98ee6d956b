// Scene switches: the held activation, the loading popup's fill before the
// release, the popup-free count of the start scene, and the end of a switch.

#include "screens/scenes/game_scene_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/singleton/persist_across_scenes.h"
#include "level/characters/customer_controller.h"
#include "level/floor/customer_manager.h"
#include "level/game_play_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "screens/audio/audio_manager.h"
#include "screens/bundles/content_bundle_support.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/scenes/loading_controller.h"
#include "support/engine_fixture.h"

namespace {

class SceneSwitchTest : public testing_support::EngineTest {
 protected:
  SceneSwitchTest() { BeginRun(); }

  // What happened in the frame in which a scene became active or a done
  // action ran.
  struct Mark {
    long frame = -1;
    double time = -1;
    std::string activeScene;  // the scene active at that moment
  };

  void BeginRun() {
    for (const char* name : {"Start", "Map", "GamePlay"})
      eng().RegisterScene(name, [name] { engine::NewObject(std::string("In") + name); });
    eng().LoadSceneImmediate("Start");
    activated = {};
    eng().AddSceneLoadedListener([this](const std::string& scene) { activated = MarkNow(scene); });
  }

  Mark MarkNow(std::string scene = "") {
    return {static_cast<long>(eng().time().frameCount), now(), scene.empty() ? eng().activeSceneName() : scene};
  }
  double now() { return eng().time().realtimeSinceStartup; }
  GameSceneManager* scenes() { return GameSceneManager::Instance(); }
  bool LoadReady() { return scenes()->loadingScene && scenes()->loadingScene->progress() >= 0.9f; }
  bool PopupOpen() { return PopupManager::Instance()->IsActivePopup(UIConstants::UILoading); }

  // Steps until `scene` is active; false after `seconds`.
  bool RunUntilActive(const std::string& scene, double seconds = 10) {
    return driver().RunUntil([&] { return eng().activeSceneName() == scene; }, seconds);
  }

  // The level manager as the start scene places it, with the level's music at hand.
  GamePlay::GamePlayManager* PlaceLevelManager() {
    engine::Object* object = engine::NewObject("GamePlayManager");
    object->AddComponent<GamePlay::PersistAcrossScenes>();
    AddMusicClip();
    return object->AddComponent<GamePlay::GamePlayManager>();
  }
  static void AddMusicClip() {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "Bg_Gameplay";
    clip->length = 60;
    ContentBundleSupport::cacheAudio->emplace(clip->name, clip);
  }
  static bool MusicPlays() {
    auto& sources = AudioManager::Instance()->dicAudioPlay;
    auto it = sources.find("Bg_Gameplay");
    return it != sources.end() && it->second && it->second->isPlaying();
  }

  Mark activated;
};

TEST_F(SceneSwitchTest, WithThePopupTheBarFollowsTheLoadThenFillsInOneSecondAndTheSceneIsReleased) {
  Mark done;
  std::string textAtDone;
  engine::Ref<LoadingController> popup;
  scenes()->LoadScene("Map", true, [&] {
    done = MarkNow();
    textAtDone = popup->txtLoading->text;
  });
  popup = scenes()->loadingController;
  ASSERT_TRUE(popup);
  EXPECT_TRUE(PopupOpen());
  float loadFill = 0;
  while (!LoadReady()) {
    Step();
    loadFill = popup->imgFillAmount->fillAmount;
    EXPECT_LE(loadFill, 0.9f);
    EXPECT_EQ(popup->txtLoading->text, "Loading 0%");  // the load moves only the bar
  }
  EXPECT_GT(loadFill, 0.0f);
  const double readyAt = now();

  // From there the bar fills to full in 1 s, the percentage following it.
  std::vector<int> percents;
  while (eng().activeSceneName() != "Map" && now() < readyAt + 3) {
    Step();
    if (!popup) break;  // closed in the release frame
    const std::string& text = popup->txtLoading->text;
    ASSERT_EQ(text.rfind("Loading ", 0), 0u) << text;
    percents.push_back(std::stoi(text.substr(8)));
  }
  ASSERT_EQ(eng().activeSceneName(), "Map");
  EXPECT_NEAR(activated.time - readyAt, 1.0, 2.5 / 60);
  ASSERT_GE(percents.size(), 55u);
  EXPECT_GE(percents.front(), static_cast<int>(loadFill * 100));
  for (size_t i = 1; i < percents.size(); ++i) EXPECT_GE(percents[i], percents[i - 1]);
  EXPECT_GE(percents.back(), 95);
  EXPECT_EQ(textAtDone, "Loading 100%");
  // The done action runs in the release frame, before the new scene is active.
  EXPECT_EQ(done.frame, activated.frame);
  EXPECT_EQ(done.activeScene, "Start");
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(scenes()->loadingScene, nullptr);
}

TEST_F(SceneSwitchTest, AHeldGamePlayLoadIsReleasedOneSecondAfterBothTheLoadAndTheGuestPoolAreReady) {
  struct Case {
    const char* name;
    double poolReadyAfter;  // seconds after the load began; 0 = ready before it
  };
  for (const Case& c : {Case{"pool ready before the load", 0}, Case{"pool ready later", 2.0}}) {
    SCOPED_TRACE(c.name);
    Restart();
    BeginRun();
    GamePlay::GamePlayManager* level = PlaceLevelManager();
    level->currentLevelData.num_cus = 1;
    // The floor's guest manager, whose pool fills while the scene loads.
    engine::Object* floor = engine::NewObject("Floor");
    floor->AddComponent<GamePlay::PersistAcrossScenes>();
    auto* guests = floor->AddComponent<GamePlay::CustomerManager>();
    auto fillPool = [&] {
      guests->listCustomer.emplace_back(engine::NewObject("customer0")->AddComponent<GamePlay::CustomerController>());
    };
    if (c.poolReadyAfter == 0) fillPool();
    Mark done;
    bool musicAtDone = true;
    const double start = now();
    scenes()->LoadScene("GamePlay", false, [&] {
      done = MarkNow();
      musicAtDone = MusicPlays();
      level->StartLevel();
    });
    level->AllowActiveSceneDelay();

    double loadReadyAt = -1, poolReadyAt = guests->DoneCreatCus() ? start : -1;
    while (eng().activeSceneName() != "GamePlay" && now() < start + 6) {
      Step();
      if (loadReadyAt < 0 && LoadReady()) loadReadyAt = now();
      if (poolReadyAt < 0 && now() >= start + c.poolReadyAfter) {
        fillPool();
        poolReadyAt = now();
      }
    }
    ASSERT_EQ(eng().activeSceneName(), "GamePlay");
    EXPECT_NEAR(activated.time - std::max(loadReadyAt, poolReadyAt), 1.0, 2.5 / 60);
    EXPECT_EQ(done.frame, activated.frame);
    EXPECT_EQ(done.activeScene, "Start");
    // The level starts in the release frame and its music right after it.
    EXPECT_FALSE(musicAtDone);
    EXPECT_TRUE(level->IsInGame());
    EXPECT_TRUE(MusicPlays());
    EXPECT_FALSE(PopupOpen());
  }
}

TEST_F(SceneSwitchTest, ActiveSceneBeforeAnyLoadWaitsUntilALoadIsReady) {
  scenes()->ActiveScene();
  RunFor(2);
  EXPECT_EQ(eng().activeSceneName(), "Start");
  EXPECT_FALSE(PopupOpen());

  int done = 0;
  scenes()->LoadScene("GamePlay", false, [&] { ++done; });
  double readyAt = -1;
  while (eng().activeSceneName() != "GamePlay" && now() < 6) {
    Step();
    if (readyAt < 0 && LoadReady()) readyAt = now();
  }
  ASSERT_EQ(eng().activeSceneName(), "GamePlay");
  EXPECT_NEAR(activated.time - readyAt, 1.0, 2.5 / 60);
  EXPECT_EQ(done, 1);
}

TEST_F(SceneSwitchTest, AFinishedSwitchLeavesNothingForALaterActiveSceneToActOn) {
  int mapDone = 0;
  scenes()->LoadScene("Map", true, [&] { ++mapDone; });
  ASSERT_TRUE(RunUntilActive("Map"));
  EXPECT_EQ(scenes()->loadingScene, nullptr);

  // No load is in progress: the release waits instead of finishing the old switch again.
  scenes()->ActiveScene();
  RunFor(2);
  EXPECT_EQ(eng().activeSceneName(), "Map");
  EXPECT_EQ(mapDone, 1);

  int gameDone = 0;
  scenes()->LoadScene("GamePlay", false, [&] { ++gameDone; });
  ASSERT_TRUE(RunUntilActive("GamePlay", 3));
  EXPECT_EQ(gameDone, 1);
  EXPECT_EQ(mapDone, 1);
}

TEST_F(SceneSwitchTest, WithoutThePopupTheProgressActionCountsOverOneAndAHalfSecondsOfRealTime) {
  struct Value {
    float value;
    double time;
    long frame;
  };
  std::vector<Value> values;
  Mark done;
  scenes()->LoadSceneCustom(
      "Map", true,
      [&](float v) {
        values.push_back({v, now(), static_cast<long>(eng().time().frameCount)});
      },
      [&] { done = MarkNow(); });
  eng().setTimeScale(0);  // real time: the count does not stop with game time
  while (!LoadReady()) Step();
  EXPECT_TRUE(values.empty()) << "nothing during the load";
  const double readyAt = now();
  EXPECT_FALSE(PopupOpen());

  ASSERT_TRUE(RunUntilActive("Map", 4));
  ASSERT_GE(values.size(), 60u);
  EXPECT_LT(values.front().value, 0.05f);
  for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i].value, values[i - 1].value);
  EXPECT_FLOAT_EQ(values.back().value, 1.0f);
  EXPECT_NEAR(values.back().time - readyAt, 1.5, 2.5 / 60);
  // Activation follows the last value, in the same frame as the done action.
  EXPECT_EQ(values.back().frame, activated.frame);
  EXPECT_EQ(done.frame, activated.frame);
  EXPECT_EQ(done.activeScene, "Start");
}

TEST_F(SceneSwitchTest, TheLoadingPopupStopsTheSoundsAndShowsOneOfTheNineTipsDrawnFromTheSeed) {
  AddMusicClip();
  AudioManager::Instance()->PlayAudio("Bg_Gameplay");
  ASSERT_TRUE(MusicPlays());

  std::vector<std::string> first;
  for (int round = 0; round < 2; ++round) {
    std::vector<std::string> tips;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
      engine::LookRandom::InitState(seed);
      engine::Ref<LoadingController> popup(scenes()->InitLoadingScene());
      ASSERT_TRUE(popup);
      EXPECT_FALSE(MusicPlays());
      const std::string& term = popup->tipTerm();
      ASSERT_EQ(term.rfind("Loading/tip_", 0), 0u) << term;
      const int n = std::stoi(term.substr(12));
      EXPECT_GE(n, 1);
      EXPECT_LE(n, 9);
      EXPECT_NE(popup->txtTips->text, term) << "the tip shows its translation";
      EXPECT_EQ(popup->txtLoading->text, "Loading 0%");
      tips.push_back(term);
      popup->Release();
      AudioManager::Instance()->PlayAudio("Bg_Gameplay");
    }
    if (round == 0)
      first = tips;
    else
      EXPECT_EQ(tips, first) << "the same seeds draw the same tips";
  }
  EXPECT_FALSE(log().Contains("Term not Existed"));
}

// Over many seeds every one of the nine tips shows, and nothing else does.
TEST_F(SceneSwitchTest, TheTipsDrawnAreExactlyOneToNine) {
  std::set<int> drawn;
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    engine::LookRandom::InitState(seed);
    engine::Ref<LoadingController> popup(scenes()->InitLoadingScene());
    ASSERT_TRUE(popup);
    drawn.insert(std::stoi(popup->tipTerm().substr(12)));
    popup->Release();
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
