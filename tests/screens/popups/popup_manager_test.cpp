/*
 * Checks the popup manager and the base popup with two small templates, one with a body to animate
 * and one without. A popup is opened through the manager, gets the next sorting order, enters the
 * table under its path plus suffix, and leaves it again when its hide ends or it is closed by
 * force. The tests follow that path through callbacks, the table, sounds and scales. Orders are
 * compared with 3 because a fresh run starts the counter there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "popup_test_support.h"

namespace {

using popup_test::PopupTest;

TEST_F(PopupTest, EachShowTakesTheNextOrderAndTheCounterNeverFalls) {
  UIPopup* first = Open("Test/Plain");
  UIPopup* second = Open("Test/Rootless");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->canvas->sortingOrder, 3);
  EXPECT_EQ(second->canvas->sortingOrder, 4);
  EXPECT_EQ(first->canvas->sortingLayerName, "UILayer");
  EXPECT_TRUE(first->canvas->overrideSorting);

  // The later popup draws above the earlier one.
  std::vector<engine::DrawItem> items = engine::DrawList::Build();
  // -1 stands for not found. The list is in drawing order, so a higher index lies on top, and once
  // firstAt is known to be 0 or more, a greater secondAt also proves that the second button was
  // found.
  int firstAt = -1, secondAt = -1;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (items[i].object == Child(first, "Root/BtnClose")) firstAt = i;
    if (items[i].object == Child(second, "BtnClose")) secondAt = i;
  }
  ASSERT_GE(firstAt, 0);
  EXPECT_GT(secondAt, firstAt);

  first->Release();
  second->Release();
  Step();
  EXPECT_EQ(Open("Test/Plain")->canvas->sortingOrder, 5);
  // Orders 3 and 4 went to the first two popups and 5 to the one opened after both were released.
  // Asking the manager directly for one more therefore gives 6.
  EXPECT_EQ(PopupManager::GetSortingLayer(1), 6);
}

TEST_F(PopupTest, ATapReachesOnlyTheTopmostPopup) {
  int firstHidden = 0, secondHidden = 0;
  UIPopup* first = Open("Test/Plain", [&] { ++firstHidden; });
  Open(
      "Test/Plain", [&] { ++secondHidden; }, "2");
  Step();
  // The newer copy's close button lies over the older one's: it takes the tap.
  const ::testing::AssertionResult covered = Tap(first, "Root/BtnClose");
  EXPECT_FALSE(covered);
  EXPECT_NE(std::string(covered.message()).find("is covered by"), std::string::npos) << covered.message();
  RunFor(0.5);
  EXPECT_EQ(firstHidden, 0);
  EXPECT_EQ(secondHidden, 1);
  EXPECT_TRUE(popups().IsActivePopup("Test/Plain"));

  // With the newer copy gone, the same tap that was refused above now reaches this button.
  ASSERT_TRUE(Tap(first, "Root/BtnClose"));
  RunFor(0.5);
  EXPECT_EQ(firstHidden, 1);
  EXPECT_TRUE(popups().IsNoActivePopup());
}

TEST_F(PopupTest, AMissingTemplateOnlyLogs) {
  bool loaded = false;
  UIPopup* popup = popups().OpenPopup("Prefabs/UI/Map/NoSuchPopup", [&](UIPopup*) { loaded = true; });
  EXPECT_EQ(popup, nullptr);
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(popups().uiPool.empty());
  EXPECT_EQ(log().Errors(), std::vector<std::string>{"LoadPopup : Prefabs/UI/Map/NoSuchPopup NULL"});
  EXPECT_EQ(Open("Test/Plain")->canvas->sortingOrder, 3);  // the counter did not move
}

TEST_F(PopupTest, OpeningIsSynchronousAndTheLoadedStepSeesTheShownPopup) {
  int loadedOrder = 0;
  // Starts as true, so the false expected below also proves that the loaded step ran. The order
  // starts at 0 for the same reason.
  bool inTableWhenLoaded = true;
  popups().OpenPopup("Test/Plain", [&](UIPopup* p) {
    loadedOrder = p->canvas->sortingOrder;
    inTableWhenLoaded = popups().uiPool.count("Test/Plain") > 0;
  });
  EXPECT_EQ(loadedOrder, 3);
  EXPECT_FALSE(inTableWhenLoaded);  // the table takes it after the loaded step
  EXPECT_TRUE(popups().IsActivePopup("Test/Plain"));
  EXPECT_FALSE(popups().IsNoActivePopup());
  // Listeners are bound in the first frame.
  UIPopup* p = popups().uiPool["Test/Plain"].get();
  EXPECT_EQ(ButtonAt(p, "Root/BtnClose")->onClick.listenerCount(), 0u);
  // This frame is why the other tests step once between opening a popup and tapping it: before it,
  // a tap would find no listener.
  Step();
  EXPECT_EQ(ButtonAt(p, "Root/BtnClose")->onClick.listenerCount(), 1u);
}

TEST_F(PopupTest, ShowAnimationScalesInFrameTimeWhileTheBackdropFadesInRealTime) {
  int shown = 0;
  UIPopup* p = popups().OpenPopup("Test/Plain", nullptr, {}, [&] { ++shown; });
  engine::Object* body = p->root.get();
  auto* backdrop = Child(p, "Backdrop")->GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(body->transform()->localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(backdrop->color.a, 0.3f);
  EXPECT_EQ(backdrop->color.r, 0);

  eng().setTimeScale(0);  // game time stops; real time goes on
  // Half a second of real time takes the backdrop from 0.3 to 0.85, while the body stays at 0.8
  // because no game time passes. The shown callback waits for the body, so it has not run either.
  RunFor(0.5);
  EXPECT_FLOAT_EQ(body->transform()->localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(backdrop->color.a, 0.85f);
  EXPECT_EQ(shown, 0);

  eng().setTimeScale(1);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(body->transform()->localScale().x, 1.0f);
  EXPECT_EQ(shown, 1);
}

TEST_F(PopupTest, TheHideCallbackSeesTheTableWithoutThePopup) {
  // Both flags start at the opposite of what is expected, so a callback that never ran would fail
  // the test.
  bool noneActive = false, stillActive = true;
  UIPopup* p = Open("Test/Plain", [&] {
    noneActive = popups().IsNoActivePopup();
    stillActive = popups().IsActivePopup("Test/Plain");
  });
  Step();
  ASSERT_TRUE(Tap(p, "Root/BtnClose"));
  EXPECT_TRUE(popups().IsActivePopup("Test/Plain"));  // still counted while it animates out
  RunFor(0.25);
  EXPECT_TRUE(noneActive);
  EXPECT_FALSE(stillActive);
  ASSERT_NE(Sound(AudioConstant::Open_Popup), nullptr);
  ASSERT_NE(Sound(AudioConstant::Close_Popup), nullptr);
  EXPECT_TRUE(Sound(AudioConstant::Close_Popup)->isPlaying());
  // The table has already let the popup go. The object itself is looked for only after one more
  // frame.
  Step();
  EXPECT_EQ(engine::FindObjectOfType<UIPopup>(), nullptr);
}

TEST_F(PopupTest, APopupWithoutRootClosesAtTheFirstRequest) {
  int hidden = 0;
  UIPopup* p = Open("Test/Rootless", [&] { ++hidden; });
  Step();
  ASSERT_TRUE(Tap(p, "BtnClose"));
  // No frame runs between the tap and this check: with no body to shrink, the hide finishes inside
  // the tap.
  EXPECT_EQ(hidden, 1);
  EXPECT_TRUE(popups().uiPool.empty());
}

TEST_F(PopupTest, ASecondCloseRequestWhileHidingClosesNothingMore) {
  struct Case {
    const char* name;
    const char* second;
  };
  for (const Case& c : {Case{"close twice", "Root/BtnClose"}, Case{"close then backdrop", "Backdrop"}}) {
    SCOPED_TRACE(c.name);
    int hidden = 0;
    UIPopup* p = Open("Test/Plain", [&] { ++hidden; });
    engine::Ref<engine::Object> body(p->root.get());
    Step();
    ASSERT_TRUE(Tap(p, "Root/BtnClose"));
    RunFor(0.12);
    ASSERT_NE(Sound(AudioConstant::Close_Popup), nullptr);
    const double soundAt = Sound(AudioConstant::Close_Popup)->time();
    const float scaleAt = body->transform()->localScale().x;
    // The sound must be some way in, or a restart from 0 could not be told from the sound simply
    // going on.
    EXPECT_GT(soundAt, 0.05);
    std::string(c.second) == "Backdrop" ? TapBackdrop(p) : Tap(p, c.second);
    Step();
    // Neither the sound nor the shrinking starts again.
    EXPECT_GE(Sound(AudioConstant::Close_Popup)->time(), soundAt);
    EXPECT_LE(body->transform()->localScale().x, scaleAt);
    // About 0.22 s have passed since the first close, plus one frame. Had the second request
    // restarted the 0.2 s hide at 0.12 s, the popup would still be there until about 0.32 s.
    RunFor(0.1);
    EXPECT_TRUE(popups().uiPool.empty()) << "gone 0.2 s after the first close, as one hide takes";
    RunFor(0.5);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(popups().uiPool.empty());
  }
}

TEST_F(PopupTest, APopupClosedMidAnimationNeverRunsItsCallbackNorClosesItsSuccessor) {
  struct Case {
    const char* name;
    void (*close)(PopupManager&, UIPopup*);
  };
  const Case cases[] = {
      {"CloseAllPopups", [](PopupManager& m, UIPopup*) { m.CloseAllPopups(); }},
      {"Release", [](PopupManager&, UIPopup* p) { p->Release(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int hidden = 0;
    UIPopup* first = Open("Test/Plain", [&] { ++hidden; });
    Step();
    ASSERT_TRUE(Tap(first, "Root/BtnClose"));
    // Leaves the 0.2 s hide unfinished, so its end is still pending when the popup is closed by
    // force.
    RunFor(0.05);
    c.close(popups(), first);
    UIPopup* successor = Open("Test/Plain");  // takes the same key in the same frame
    // Far longer than the rest of the old hide. If its end still fired, it would raise `hidden` or
    // take the successor out of the table, as both popups share one key.
    RunFor(1);
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(popups().IsActivePopup("Test/Plain"));
    EXPECT_EQ(popups().uiPool["Test/Plain"].get(), successor);
    // Empties the table for the next case, which opens the same key again.
    successor->Release();
    Step();
  }
}

TEST_F(PopupTest, CloseAllDestroysEveryPopupWithoutCallbacks) {
  int hidden = 0;
  Open("Test/Plain", [&] { ++hidden; });
  Open("Test/Rootless", [&] { ++hidden; });
  popups().CloseAllPopups();
  EXPECT_TRUE(popups().uiPool.empty());
  EXPECT_TRUE(popups().IsNoActivePopup());
  RunFor(1);
  EXPECT_EQ(hidden, 0);
  EXPECT_TRUE(engine::FindObjectsOfType<UIPopup>(true).empty());
}

TEST_F(PopupTest, ClosingAnOlderPopupUnderATakenKeyClosesOnlyItself) {
  UIPopup* older = Open("Test/Rootless");
  UIPopup* newer = Open("Test/Rootless");
  // The popup is destroyed during this test, so a reference that can report this is kept beside
  // the raw pointer.
  engine::Ref<UIPopup> olderRef = older;
  Step();
  // The newer copy covers the older one: its close is pressed directly.
  ASSERT_TRUE(ButtonAt(older, "BtnClose")->Click());
  Step();
  EXPECT_FALSE(olderRef.alive());
  // The second Open took over the key, so the older popup is on screen without an entry. Its
  // closing must not remove an entry that belongs to the newer one.
  EXPECT_EQ(popups().uiPool["Test/Rootless"].get(), newer);
  EXPECT_TRUE(popups().IsActivePopup("Test/Rootless"));
}

TEST_F(PopupTest, APopupOutlivesASceneLoad) {
  eng().RegisterScene("Map", [] {});
  int hidden = 0;
  UIPopup* p = Open("Test/Plain", [&] { ++hidden; });
  ASSERT_TRUE(eng().LoadSceneImmediate("Map"));
  Step();
  EXPECT_TRUE(popups().IsActivePopup("Test/Plain"));
  ASSERT_TRUE(Tap(p, "Root/BtnClose"));
  RunFor(0.5);
  EXPECT_EQ(hidden, 1);
}

TEST_F(PopupTest, AnArgumentOfAnotherTypeReadsAsNone) {
  UIPopup* p = popups().OpenPopup("Test/Plain", nullptr, std::string("text"));
  // A wrong type gives null and no conversion, so a popup can test the pointer to learn whether it
  // got its argument.
  EXPECT_EQ(p->ArgsAs<int>(), nullptr);
  ASSERT_NE(p->ArgsAs<std::string>(), nullptr);
  EXPECT_EQ(*p->ArgsAs<std::string>(), "text");
}

}  // namespace
