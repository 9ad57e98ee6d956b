/*
 * Registers two small scenes and loads them immediately, at the next step or asynchronously,
 * checking which objects survive and when each load finishes. Recorder entries and the
 * scene-loaded listener share one journal, so a single comparison shows that the old scene is torn
 * down before the new one is announced. Requested loads advance only while the engine steps.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "recorder.h"
#include "support/engine_fixture.h"

using engine::Object;
using engine::Ref;
using Journal = std::vector<std::string>;

namespace {

class SceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    eng().RegisterScene("One", [this] {
      Object* o = eng().CreateObject("OneRoot");
      o->AddComponent<engine_tests::Recorder>(&journal, "one");
    });
    eng().RegisterScene("Two", [this] { eng().CreateObject("TwoRoot"); });
    eng().AddSceneLoadedListener([this](const std::string& n) { journal.push_back("loaded " + n); });
  }
  Journal journal;
};

TEST_F(SceneTest, AsyncLoadHoldsAtNineTenthsUntilAllowed) {
  ASSERT_TRUE(eng().LoadSceneImmediate("One"));
  Object* keeper = eng().CreateObject("Keeper");
  eng().DontDestroyOnLoad(keeper);
  Ref<Object> oneRoot(eng().FindObject("OneRoot"));
  Step();
  journal.clear();

  auto op = eng().LoadSceneAsync("Two");
  ASSERT_TRUE(op);
  // Progress is 0.3 after the first frame and 0.9 after the third. With activation held back it is
  // still 0.9 after the fifth, and the old scene stays active.
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    Step();
    progress.push_back(op->progress());
  }
  EXPECT_FLOAT_EQ(progress.front(), 0.3f);
  EXPECT_FLOAT_EQ(progress[2], 0.9f);
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(eng().activeSceneName(), "One");

  bool completed = false;
  op->OnCompleted([&] { completed = true; });
  // Setting the flag does nothing by itself; the next step switches scenes, destroys the old
  // objects and runs the completion callback.
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_EQ(eng().activeSceneName(), "Two");
  EXPECT_FALSE(oneRoot.alive()) << "objects of the old scene are destroyed";
  EXPECT_NE(eng().FindObject("Keeper"), nullptr) << "objects marked to survive stay";
  EXPECT_EQ(journal, (Journal{"one.OnDisable", "one.OnDestroy", "loaded Two"}));
}

TEST_F(SceneTest, MarkingAChildKeepsItsWholeRoot) {
  ASSERT_TRUE(eng().LoadSceneImmediate("One"));
  Object* root = eng().CreateObject("Root");
  Object* child = root->CreateChild("Child");
  // A child is destroyed along with its parent, so keeping it means keeping the root; the mark is
  // therefore set on the root as well.
  eng().DontDestroyOnLoad(child);
  EXPECT_TRUE(eng().IsDontDestroyOnLoad(root));
  eng().LoadScene("Two");
  Step();
  EXPECT_EQ(eng().activeSceneName(), "Two");
  EXPECT_NE(eng().FindObject("Root/Child"), nullptr);
}

TEST_F(SceneTest, UnknownSceneLogsAndLoadsNothing) {
  EXPECT_EQ(eng().LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_EQ(log().Count("Scene 'Nowhere' couldn't be loaded"), 1);
}

TEST_F(SceneTest, LoadsRunOneAfterAnother) {
  auto first = eng().LoadSceneAsync("One");
  auto second = eng().LoadSceneAsync("Two");
  // Three frames complete one load. The second waits its turn instead of sharing them, so it needs
  // the next three.
  RunFrames(3);
  EXPECT_TRUE(first->isDone());
  EXPECT_FALSE(second->isDone());
  RunFrames(3);
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(eng().activeSceneName(), "Two");
}

}  // namespace
