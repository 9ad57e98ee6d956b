/*
 * Takes objects and components through engine frames and compares the order of their lifecycle
 * calls with an expected list. Recorder components append to the fixture's journal, so one vector
 * shows how calls on several components interleave. Adding, enabling and activating act at once,
 * while Start, Update and destruction wait for Step, so where a test steps decides what it can
 * see. The handle test at the end runs its own driver instead of the fixture.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "recorder.h"
#include "support/engine_fixture.h"

using engine::Object;
using engine::Ref;
using engine_tests::Recorder;
using Journal = std::vector<std::string>;

namespace {

class LifecycleTest : public testing_support::EngineTest {
 protected:
  Journal journal;
};

TEST_F(LifecycleTest, StepsRunInTheEngineOrder) {
  Object* o = eng().CreateObject("A");
  o->AddComponent<Recorder>(&journal, "a");
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"})) << "Awake and OnEnable run inside AddComponent";
  Step();
  Step();
  // Switching off and on between frames adds OnDisable and OnEnable at once, and the final list
  // shows that neither Awake nor Start is repeated.
  o->SetActive(false);
  o->SetActive(true);
  engine::Destroy(o);
  EXPECT_TRUE(journal.back() == "a.OnEnable") << "destruction waits for the end of the frame";
  Step();
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable", "a.OnEnable",
                              "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilFirstActivation) {
  Object* parent = eng().CreateObject("P");
  parent->SetActive(false);
  // The child is never switched off itself; an inactive parent is enough to hold back its Awake,
  // and activating the parent alone releases it.
  Object* child = parent->CreateChild("C");
  auto* rec = child->AddComponent<Recorder>(&journal, "c");
  Step();
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
  Step();
  EXPECT_EQ(rec->updates, 1);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
  Object* o = eng().CreateObject("A");
  auto* rec = o->AddComponent<Recorder>(&journal, "a");
  // Awake and OnEnable have already run inside AddComponent, so disabling here adds an OnDisable
  // and holds back only Start and Update.
  rec->set_enabled(false);
  Step();
  EXPECT_EQ(rec->updates, 0);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  rec->set_enabled(true);
  Step();
  EXPECT_EQ(rec->updates, 1);
  EXPECT_EQ(journal.back(), "a.Update");
  EXPECT_EQ(journal[journal.size() - 2], "a.Start");
}

TEST_F(LifecycleTest, DestructionRunsChildrenFirstAndEmptiesHandles) {
  Object* root = eng().CreateObject("Root");
  root->AddComponent<Recorder>(&journal, "root");
  Object* child = root->CreateChild("Child");
  auto* childRec = child->AddComponent<Recorder>(&journal, "child");
  Ref<Object> rootRef(root);
  Ref<Recorder> childRef(childRec);
  Step();
  // Drops the entries from setup and the first frame, so the comparison below covers destruction
  // alone.
  journal.clear();
  engine::Destroy(root);
  engine::Destroy(root);  // a second request changes nothing
  EXPECT_TRUE(rootRef.alive());
  Step();
  EXPECT_FALSE(rootRef.alive());
  EXPECT_FALSE(childRef.alive());
  // The id outlives the target, which lets a handle whose target was destroyed be told from one
  // that was never set. The two death messages in the last test rest on the same difference.
  EXPECT_TRUE(childRef.hasId());
  // The two passes run in opposite directions: OnDisable goes from parent to child, then OnDestroy
  // from child to parent.
  EXPECT_EQ(journal, (Journal{"root.OnDisable", "child.OnDisable", "child.OnDestroy", "root.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
  Object* o = eng().CreateObject("A");
  auto* a = o->AddComponent<Recorder>(&journal, "a");
  o->AddComponent<Recorder>(&journal, "b");
  engine::Destroy(a);
  Step();
  EXPECT_EQ(o->components().size(), 1u);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "a.OnDestroy"), journal.end());
  EXPECT_EQ(std::find(journal.begin(), journal.end(), "b.OnDestroy"), journal.end());
}

TEST_F(LifecycleTest, ApplicationNoticesReachEnabledComponents) {
  Object* o = eng().CreateObject("A");
  o->AddComponent<Recorder>(&journal, "a");
  auto* off = o->AddComponent<Recorder>(&journal, "off");
  off->set_enabled(false);
  // Disabling the second recorder has already written entries, so they are cleared; after this,
  // one "off." entry would mean that a disabled component was notified.
  journal.clear();
  eng().SendApplicationPause(true);
  eng().SendApplicationPause(false);
  eng().SendApplicationFocus(false);
  eng().SendApplicationQuit();
  EXPECT_EQ(journal, (Journal{"a.Pause", "a.Resume", "a.Blur", "a.Quit"}));
}

struct Base : engine::Component {};
struct Derived : Base {};

TEST_F(LifecycleTest, LookupByTypeSeesDerivedTypesAndSkipsInactive) {
  Object* root = eng().CreateObject("Root");
  Object* hidden = root->CreateChild("Hidden");
  hidden->SetActive(false);
  // The hidden child comes before the shown one, so a default lookup that returns the shown
  // component must have skipped the inactive one. With true as argument the first in order wins,
  // which is the hidden one.
  auto* inHidden = hidden->AddComponent<Derived>();
  Object* shown = root->CreateChild("Shown");
  auto* inShown = shown->AddComponent<Derived>();
  EXPECT_EQ(root->GetComponentInChildren<Base>(), inShown);
  EXPECT_EQ(root->GetComponentInChildren<Base>(true), inHidden);
  EXPECT_EQ(engine::FindObjectOfType<Base>(), inShown);
  EXPECT_EQ(engine::FindObjectsOfType<Base>(true).size(), 2u);
  EXPECT_EQ(shown->GetComponentInParent<Derived>(), inShown);
  EXPECT_EQ(root->Find("Hidden"), hidden);
  EXPECT_EQ(eng().FindObject("Hidden"), nullptr) << "object search sees active objects only";
  EXPECT_EQ(eng().FindObject("Root/Shown"), shown);
}

TEST_F(LifecycleTest, SiblingOrderAndReparenting) {
  Object* root = eng().CreateObject("Root");
  Object* a = root->CreateChild("A");
  Object* b = root->CreateChild("B");
  Object* c = root->CreateChild("C");
  c->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), c);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  b->SetParent(a);
  EXPECT_EQ(root->childCount(), 2u);
  EXPECT_EQ(b->parent(), a);
  // B now sits under A and A under Root, so putting Root under B would close a loop. The call
  // leaves Root without a parent and logs the refusal.
  root->SetParent(b);  // a cycle is refused
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(log().Count("child of itself"), 1);
}

}  // namespace

namespace {

TEST(RefDeathTest, UsingAnEmptyHandleStopsWithItsTypeNamed) {
  // In this style the child process runs the test binary again from the start of this test,
  // instead of continuing from a fork, which matters when other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Ref<Recorder> never;
  EXPECT_EQ(never.get(), nullptr) << "get() may be nothing";
  EXPECT_DEATH(never->updates++, "Ref<Recorder> used while empty: its target was never set");

  engine::HeadlessDriver driver;
  Object* o = driver.engine().CreateObject("A");
  Ref<Object> gone(o);
  engine::Destroy(o);
  // Destroy only marks the object, so the handle becomes empty only once this frame has ended.
  driver.Step();
  EXPECT_DEATH((void)gone->name(), "Ref<Object> used while empty: its target was destroyed");
}

}  // namespace
