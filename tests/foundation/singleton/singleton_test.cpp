/*
 * Exercises three kinds of singleton: one that creates itself and survives scene loads, one that
 * goes with its scene, and a plain one that is no engine component. The fixture registers two
 * scenes, and its Load runs one engine step after loading. Tests ask Instance() for the current
 * holder and search the engine's objects separately, so a stray copy shows up even when Instance()
 * is right.
 */
#include "foundation/singleton/singleton.h"

#include <gtest/gtest.h>

#include "foundation/singleton/persist_across_scenes.h"
#include "foundation/singleton/singleton_once.h"
#include "foundation/singleton/singleton_persistent.h"
#include "support/engine_fixture.h"

namespace {

namespace ns {
class AppManager : public SingletonPersistent<AppManager> {
 public:
  // Counted per object, not per class, so 1 means that this very instance awoke exactly once.
  int awakes = 0;

 protected:
  void Awake() override {
    SingletonPersistent::Awake();
    ++awakes;
  }
};
}  // namespace ns
using ns::AppManager;

class SceneManagerX : public SingletonOnce<SceneManagerX> {};

struct Plain : Singleton<Plain> {
  int value = 0;
};

class SingletonTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The callback runs at each load, so loading this scene twice makes a second Holder with its
    // own AppManager.
    eng().RegisterScene("WithManager", [this] {
      eng().CreateObject("Holder")->AddComponent<AppManager>();
      eng().CreateObject("Local")->AddComponent<SceneManagerX>();
    });
    eng().RegisterScene("Empty", [] {});
  }
  // Runs exactly one step, which the duplicate test counts on: the second copy is still there when
  // Load returns and goes only with a further Step.
  void Load(const char* scene) {
    eng().LoadScene(scene);
    Step();
  }
};

TEST_F(SingletonTest, PersistentIsCreatedOnceNamedAfterItsClassAndSurvivesLoads) {
  AppManager* first = AppManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "AppManager") << "named without namespace";
  EXPECT_TRUE(eng().IsDontDestroyOnLoad(first->gameObject()));
  Load("Empty");
  Load("Empty");
  EXPECT_EQ(AppManager::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<AppManager>().size(), 1u);
}

TEST_F(SingletonTest, SceneCopyLoadedAgainDestroysItselfAtTheEndOfTheFrame) {
  Load("WithManager");
  AppManager* first = AppManager::Instance();
  EXPECT_EQ(first->gameObject()->name(), "Holder") << "found among the loaded objects, not created";
  Load("WithManager");
  EXPECT_EQ(engine::FindObjectsOfType<AppManager>().size(), 2u) << "the copy goes at the end of the next frame";
  Step();
  EXPECT_EQ(engine::FindObjectsOfType<AppManager>().size(), 1u);
  EXPECT_EQ(AppManager::Instance(), first);
}

TEST_F(SingletonTest, DestroyedPersistentCountsAsEmptyAndIsMadeAnew) {
  AppManager* first = AppManager::Instance();
  engine::Destroy(first->gameObject());
  // The step lets the destruction finish, so the next Instance() call finds no live object and has
  // to build one.
  Step();
  AppManager* second = AppManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->awakes, 1);
}

TEST_F(SingletonTest, SceneLocalNeverCreatesAndEmptiesWithItsScene) {
  EXPECT_EQ(SceneManagerX::Instance(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<SceneManagerX>(), nullptr) << "access created nothing";
  Load("WithManager");
  SceneManagerX* local = SceneManagerX::Instance();
  ASSERT_NE(local, nullptr);
  auto* duplicate = eng().CreateObject("Dup")->AddComponent<SceneManagerX>();
  // Taken before the step, because the raw pointer must not be used once the duplicate is gone,
  // while alive() can still be asked.
  engine::Ref<engine::Object> dupObject(duplicate->gameObject());
  Step();
  EXPECT_FALSE(dupObject.alive());
  EXPECT_EQ(SceneManagerX::Instance(), local) << "destroying the duplicate leaves the slot alone";
  Load("Empty");
  EXPECT_EQ(SceneManagerX::Instance(), nullptr);
}

TEST_F(SingletonTest, PersistAcrossScenesKeepsASceneLocalManager) {
  Load("WithManager");
  // Without this component the same load empties the slot, as the previous test shows.
  SceneManagerX::Instance()->gameObject()->AddComponent<GamePlay::PersistAcrossScenes>();
  Load("Empty");
  EXPECT_NE(SceneManagerX::Instance(), nullptr);
}

TEST_F(SingletonTest, PlainSingletonIsNewAfterRelease) {
  Plain::Instance()->value = 7;
  EXPECT_EQ(Plain::Instance()->value, 7);
  // Drops the instance that holds 7, so the next access builds one with the initial 0.
  Plain::Release();
  EXPECT_EQ(Plain::Instance()->value, 0);
}

TEST(SingletonRuns, EveryEngineRunStartsWithoutInstances) {
  {
    // The inner braces end this run before the second driver is built, so the 3 written here must
    // not reach the value read later.
    engine::HeadlessDriver run;
    Plain::Instance()->value = 3;
    AppManager::Instance();
  }
  engine::HeadlessDriver run;
  EXPECT_EQ(Plain::Instance()->value, 0);
  EXPECT_EQ(engine::FindObjectOfType<AppManager>(), nullptr);
  EXPECT_EQ(AppManager::Instance()->awakes, 1);
}

}  // namespace
