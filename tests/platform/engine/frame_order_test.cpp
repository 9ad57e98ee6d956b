// One frame with work due in every step, and each piece of work adding more
// of its own kind while its step runs: the order the steps run in, and which
// added work waits for the next frame (a component added during the starts
// starts in the same pass; an object destroyed from a destruction goes in
// the same pass; everything else waits).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/routine.h"
#include "platform/tween/tweens.h"
#include "support/engine_fixture.h"

namespace {

using Journal = std::vector<std::string>;

// Calls its hooks from the lifecycle steps (each once), so a row can act
// from inside a step.
struct Hooked : engine::Component {
  using engine::Component::RegisterMethod;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onDestroy;

 protected:
  void Start() override { Once(onStart); }
  void Update() override { Once(onUpdate); }
  void OnDestroy() override { Once(onDestroy); }

 private:
  static void Once(std::function<void()>& f) {
    if (!f) return;
    auto run = std::move(f);
    f = nullptr;
    run();
  }
};

class FrameOrderTest : public testing_support::EngineTest {
 protected:
  // "<frame>:<what>", the frame counted from 1.
  void Note(const std::string& what) { journal.push_back(std::to_string(frame) + ":" + what); }
  Hooked* Make(const std::string& name) { return eng().CreateObject(name)->AddComponent<Hooked>(); }

  engine::Routine AfterSeconds(double seconds, std::function<void()> then) {
    co_await engine::WaitForSeconds{seconds};
    then();
  }
  engine::Routine AtEndOfFrame(std::function<void()> then) {
    co_await engine::EndOfFrame{};
    then();
  }

  Journal journal;
  int frame = 0;
};

TEST_F(FrameOrderTest, OneFramePinnedStepByStep) {
  struct Row {
    const char* step;
    // Makes work due in the first frame that, when it runs, notes `step`
    // and adds work of its kind that notes `step` + "+".
    std::function<void()> arrange;
    // The added work runs in the same pass (else from the next frame on).
    bool samePass;
  };
  const std::vector<Row> rows = {
      {"task",
       [this] {
         eng().Post([this] {
           Note("task");
           eng().Post([this] { Note("task+"); });
         });
       },
       false},
      {"start",
       [this] {
         Make("Starts")->onStart = [this] {
           Note("start");
           Make("StartsLater")->onStart = [this] { Note("start+"); };
         };
       },
       true},
      {"update",
       [this] {
         Make("Updates")->onUpdate = [this] {
           Note("update");
           Hooked* later = Make("UpdatesLater");
           later->onUpdate = [this] { Note("update+"); };
           eng().DontDestroyOnLoad(later->gameObject());  // the scene row's load comes first
         };
       },
       false},
      {"timer",
       [this] {
         Hooked* owner = Make("Timers");
         owner->RegisterMethod("Later", [this] { Note("timer+"); });
         owner->RegisterMethod("Due", [this, owner] {
           Note("timer");
           owner->Invoke("Later", 0);
         });
         owner->Invoke("Due", 0.001);
       },
       false},
      {"routine",
       [this] {
         Hooked* owner = Make("Routines");
         owner->StartCoroutine(AfterSeconds(0.001, [this, owner] {
           Note("routine");
           owner->StartCoroutine(AfterSeconds(0, [this] { Note("routine+"); }));
         }));
       },
       false},
      {"tween",
       [this] {
         Hooked* owner = Make("Tweens");
         engine::Tweens::DelayedCall(owner, 0.001, [this, owner] {
           Note("tween");
           engine::Tweens::DelayedCall(owner, 0, [this] { Note("tween+"); });
         });
       },
       false},
      {"endOfFrame",
       [this] {
         Hooked* owner = Make("EndsFrames");
         owner->StartCoroutine(AtEndOfFrame([this, owner] {
           Note("endOfFrame");
           owner->StartCoroutine(AtEndOfFrame([this] { Note("endOfFrame+"); }));
         }));
       },
       false},
      {"destroy",
       [this] {
         Hooked* later = Make("DestroyedLater");
         later->onDestroy = [this] { Note("destroy+"); };
         Hooked* first = Make("Destroyed");
         first->onDestroy = [this, later] {
           Note("destroy");
           engine::Destroy(later->gameObject());
         };
         engine::Destroy(first->gameObject());
       },
       true},
      {"scene",
       [this] {
         eng().RegisterScene("First", [] {});
         eng().RegisterScene("Second", [] {});
         eng().AddSceneLoadedListener([this](const std::string& name) {
           if (name == "First") {
             Note("scene");
             eng().LoadScene("Second");
           } else {
             Note("scene+");
           }
         });
         eng().LoadScene("First");
       },
       false},
  };
  for (const Row& row : rows) row.arrange();
  // Kept across the scene loads, as the rows' objects must see both frames.
  for (engine::Object* root : eng().AllRootObjects()) eng().DontDestroyOnLoad(root);

  Journal expected;
  for (const Row& row : rows) {
    expected.push_back(std::string("1:") + row.step);
    if (row.samePass) expected.push_back(std::string("1:") + row.step + "+");
  }
  for (const Row& row : rows)
    if (!row.samePass) expected.push_back(std::string("2:") + row.step + "+");
  for (frame = 1; frame <= 3; ++frame) Step();
  EXPECT_EQ(journal, expected);
}

}  // namespace
