/*
 * Checks a list that keeps row objects for the entries near its view and binds them to other
 * entries as the content moves. SetUp builds the view, the scroll rect and a row template, then
 * starts the list with a callback that counts its calls and labels the row. The tests move the
 * content, by hand or through the list, and compare the shown indices, labels and positions. The
 * heights and spacing make each entry's top 110 units below the previous one.
 */
#include "platform/ui/recycling_list.h"

#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"
#include "ui_helpers.h"

using ui_test::RectSpec;
using ui_test::UiObject;

namespace {

// A 400 x 500 view over 100 entries of 100 units with 10 between them.
class RecyclingListTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Object* view = UiObject(nullptr, "List", RectSpec().Size({400, 500}));
    content = UiObject(view, "Content");
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    engine::Object* row = UiObject(view, "row", RectSpec().AnchorMin({0, 1}).AnchorMax({1, 1}).Size({0, 100}));
    UiObject(row, "Label")->AddComponent<engine::Text>();
    list = view->AddComponent<engine::RecyclingList>();
    list->itemTemplates = {row};
    list->itemSpacing = 10;
    // The list decides which indices to bind, while the callback picks a template by name and
    // fills the row. A recycled row still carries its previous label, so the text must be set on
    // every call.
    list->InitListView(100, [this](engine::RecyclingList& l, int index) -> engine::Object* {
      ++binds;
      engine::Object* r = l.NewListItem("row");
      r->Find("Label")->GetComponent<engine::Text>()->text = "entry " + std::to_string(index);
      return r;
    });
  }
  std::string LabelOf(int index) {
    // An index without a shown row yields null, which becomes a marker the tests can compare.
    engine::Object* r = list->GetShownItemByIndex(index);
    return r ? r->Find("Label")->GetComponent<engine::Text>()->text : "(none)";
  }
  // The row's top, down from the content's top.
  float TopOf(int index) {
    // The anchored position locates the pivot, so the part of the height above it is added before
    // the sign is turned. With a centre pivot, entry 3 lies at -380, and -(-380 + 50) gives 330.
    // The index must be shown, as the row is used without a null test.
    auto* rt = list->GetShownItemByIndex(index)->rectTransform();
    return -(rt->anchoredPosition().y + rt->size().y * (1 - rt->pivot().y));
  }

  engine::Object* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::RecyclingList* list = nullptr;
  int binds = 0;
};

TEST_F(RecyclingListTest, OnlyRowsInViewExistAndScrollingRebindsThem) {
  // 500 units show entries 0 to 4 (entry 4 starts at 440); one more below.
  EXPECT_EQ(list->shownIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(LabelOf(3), "entry 3");
  EXPECT_FLOAT_EQ(TopOf(3), 330);
  // Gaps lie between entries, so there is one fewer than there are rows: 10000 + 990.
  EXPECT_FLOAT_EQ(content->rectTransform()->size().y, 100 * 100 + 99 * 10);
  size_t made = list->rowObjectCount();
  EXPECT_EQ(made, 6u);

  // Scroll down by 25 entries: the rows that left are re-bound below.
  scroll->MoveContentBy({0, 25 * 110});
  list->Refresh();
  EXPECT_EQ(list->shownIndices(), (std::vector<int>{24, 25, 26, 27, 28, 29, 30}));
  EXPECT_EQ(LabelOf(27), "entry 27");
  EXPECT_FLOAT_EQ(TopOf(27), 27 * 110);
  EXPECT_EQ(LabelOf(3), "(none)");
  EXPECT_LE(list->rowObjectCount(), 8u) << "rows are recycled, not made per entry";

  // Scrolling by the scroll view itself re-binds at once.
  scroll->set_verticalNormalizedPosition(0);
  EXPECT_EQ(list->shownIndices().back(), 99);
  EXPECT_EQ(LabelOf(99), "entry 99");

  // Entry 50 goes to the top of the view, and the spare row above it makes 49 the first shown
  // index.
  list->MovePanelToItemIndex(50);
  EXPECT_EQ(list->shownIndices().front(), 49);
  EXPECT_EQ(LabelOf(50), "entry 50");

  // Fewer entries: the shown rows past the end go; a refresh re-binds all.
  list->SetListItemCount(52);
  EXPECT_EQ(list->shownIndices().back(), 51);
  int before = binds;
  list->RefreshAllShownItem();
  // A full refresh must call the callback once for each shown row, no more and no less.
  EXPECT_EQ(binds - before, static_cast<int>(list->shownIndices().size()));
  EXPECT_LE(list->rowObjectCount(), 8u);
}

TEST_F(RecyclingListTest, RowsOfOtherHeightsAreMeasuredAndAnUnknownTemplateIsLogged) {
  engine::Object* tall =
      UiObject(list->gameObject(), "tall", RectSpec().AnchorMin({0, 1}).AnchorMax({1, 1}).Size({0, 300}));
  tall->SetActive(false);
  list->itemTemplates.push_back(tall);
  // Starting the list again replaces both count and callback. Entry 0 uses the 300-unit template,
  // so entry 1 starts at 300 + 10.
  list->InitListView(10, [](engine::RecyclingList& l, int index) -> engine::Object* {
    if (index == 9) return l.NewListItem("missing");
    return l.NewListItem(index == 0 ? "tall" : "row");
  });
  EXPECT_FLOAT_EQ(TopOf(1), 310) << "the first row's measured height places the second";
  // Entry 9 has to come into range before its callback runs and asks for the missing template. The
  // failure must leave that index without a row and log the name.
  list->MovePanelToItemIndex(9);
  EXPECT_EQ(list->GetShownItemByIndex(9), nullptr);
  EXPECT_TRUE(log().Contains("has no row template 'missing'"));
}

}  // namespace
