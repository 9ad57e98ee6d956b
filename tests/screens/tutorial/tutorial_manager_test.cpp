// The tutorial speech bubble and the blinking tutorial texts.

#include "screens/tutorial/tutorial_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/templates/templates.h"
#include "platform/ui/canvas.h"
#include "screens/popups/popup_test_support.h"
#include "screens/tutorial/fade_text_tut.h"

namespace {

// Builds the speech bubble from its template for each test, with a small set of terms of its own.
// The manager is held by reference and reached through bubble().
class TutorialBubbleTest : public popup_test::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    // Written before the template is instantiated, so the labels find these terms. The terms carry
    // the prefix "Tutorial/" but a record's key does not: "greet" finds "Tutorial/greet", and
    // {[NAME]} is filled from the parameter NAME.
    WriteTemplate("localization/terms", R"json({"languages": [{"name": "English", "code": "en"}],
      "terms": {"Tutorial/greet": ["Welcome, {[NAME]}!"], "Tutorial/tap_to_continue": ["Tap to continue"]}})json");
    engine::Object* o = engine::Templates::Instantiate("Prefabs/UI/Tutorial/UITutorial");
    ASSERT_NE(o, nullptr);
    manager_ = o->GetComponent<TutorialManager>();
    ASSERT_NE(manager_.get(), nullptr);
    Step();
  }
  void TearDown() override {
    // The query is static and would outlive this test's manager, so it is removed before the next
    // test.
    TutorialManager::SetLevelScaleQuery(nullptr);
    PopupTest::TearDown();
  }

  TutorialManager& bubble() { return *manager_; }
  static bool Shown(const engine::Ref<engine::Object>& o) { return o->activeInHierarchy(); }
  float BubbleScale() { return bubble().bubble->transform()->localScale().x; }

 private:
  engine::Ref<TutorialManager> manager_;
};

TEST_F(TutorialBubbleTest, ABubbleShowsItsTextOneSpeakerOnItsSideAndTheHintWhenAsked) {
  struct Case {
    FaceType face;
    FaceDirection side;
    bool tap;
    const char* shown;  // the one speaker picture shown
  };
  // Speaker, side and hint change from row to row on the same bubble, so each call also has to
  // hide what the one before had shown.
  const Case cases[] = {{FaceType::Girl, FaceDirection::Left, true, "GirlLeft"},
                        {FaceType::Boy, FaceDirection::Left, false, "BoyLeft"},
                        {FaceType::Girl, FaceDirection::Right, false, "GirlRight"},
                        {FaceType::Boy, FaceDirection::Right, true, "BoyRight"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    BubbleTutData data;
    data.faceType = c.face;
    data.faceDirection = c.side;
    data.isShowTap = c.tap;
    data.keyContent = "greet";
    data.dicMulti = I18nParams{{"NAME", "Ann"}};
    data.bubbleLocalPos = {10, -420, 0};
    bubble().ShowBubble(data);
    EXPECT_TRUE(Shown(bubble().bubble));
    EXPECT_EQ(bubble().bubble->transform()->localPosition().y, -420);
    EXPECT_EQ(bubble().txtContent->text, "Welcome, Ann!");
    // All four pictures are checked by object name, so a second speaker left visible fails the
    // row.
    for (const auto* speaker : {&bubble().girlLeft, &bubble().boyLeft, &bubble().girlRight, &bubble().boyRight})
      EXPECT_EQ(Shown(*speaker), (*speaker)->name() == c.shown) << (*speaker)->name();
    EXPECT_EQ(Shown(bubble().tapToContinue), c.tap);
    // Longer than the pop of 0.3 s, so the next bubble does not start in the middle of it.
    RunFor(0.5);
  }

  // An empty term shows no text, also where a term was bound before, and
  // still pops.
  BubbleTutData empty;
  empty.bubbleScale = {0.8f, 0.8f, 1};
  bubble().ShowBubble(empty);
  EXPECT_EQ(bubble().txtContent->text, "");
  RunFor(0.5);
  EXPECT_EQ(BubbleScale(), 1);
  // A language change writes the bound labels anew, so a leftover binding would bring the welcome
  // text back here.
  I18nManager::Instance()->ChangeLanguage("English");
  EXPECT_EQ(bubble().txtContent->text, "") << "the label is no longer bound to the earlier term";

  BubbleTutData unknown;
  unknown.keyContent = "missing";
  bubble().ShowBubble(unknown);
  // A term that is not found appears as its full name, prefix included.
  EXPECT_EQ(bubble().txtContent->text, "Tutorial/missing");

  bubble().HideBubble();
  bubble().ShowInTutAnim();
  EXPECT_FALSE(Shown(bubble().bubble));
  EXPECT_TRUE(Shown(bubble().objInTut)) << "the hint animation does not depend on the bubble";
  bubble().HideInTutAnim();
  EXPECT_FALSE(Shown(bubble().objInTut));
}

// From its record's scale the bubble grows to 1.05, shrinks to 0.95 and
// settles at 1, a tenth of a second each.
TEST_F(TutorialBubbleTest, TheBubblePopsFromItsScaleToOneInThreeTenthsOfASecond) {
  BubbleTutData data;
  data.bubbleScale = {0.5f, 0.5f, 1};
  bubble().ShowBubble(data);
  EXPECT_EQ(BubbleScale(), 0.5f) << "shown at its own scale first";
  std::vector<float> scales;
  // Each frame is a sixtieth of a second, and scales[i] holds the scale after i + 1 frames.
  for (int frame = 0; frame < 24; ++frame) {  // 0.4 s
    Step();
    scales.push_back(BubbleScale());
  }
  const auto peak = std::max_element(scales.begin(), scales.end());
  EXPECT_NEAR(*peak, 1.05f, 0.002f);
  // The lowest value is searched for from the peak on; over the whole run the starting scale near
  // 0.5 would win instead of the dip to 0.95.
  EXPECT_NEAR(*std::min_element(peak, scales.end()), 0.95f, 0.002f);
  // The peak is due around the sixth frame; an index below 8 allows up to the eighth, about 0.13
  // s.
  EXPECT_LT(peak - scales.begin(), 8) << "the peak comes at about 0.1 s";
  // Index 20 is the 21st frame, which is 0.35 s.
  EXPECT_EQ(scales[20], 1) << "settled by 0.35 s";
}

// The root takes the level's screen factor with the first bubble of the run
// and keeps it; without a level scaler the factor is 1.
TEST_F(TutorialBubbleTest, TheFirstBubbleOfTheRunScalesTheRootByTheLevelsFactor) {
  // The first and second bubble of a run get the answers `first` and `later`; an empty value means
  // that no factor is known.
  struct Case {
    const char* name;
    std::optional<float> first, later;
    float expected;
  };
  // The second answer must have no effect: 0.8 is not taken over after 1.25, nor after a first
  // bubble that found no factor and settled on 1.
  const Case cases[] = {{"a level scaler", 1.25f, 0.8f, 1.25f},
                        {"no level scaler yet", std::nullopt, 0.8f, 1},
                        {"no query installed", std::nullopt, std::nullopt, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The factor is kept for the whole run, so each row needs a new run, and with it a new manager
    // in place of the fixture's.
    RestartRun();
    engine::Object* o = engine::Templates::Instantiate("Prefabs/UI/Tutorial/UITutorial");
    TutorialManager* manager = o->GetComponent<TutorialManager>();
    std::optional<float> answer = c.first;
    // The query reads `answer` through a reference, so changing that variable later changes what
    // the next call gets.
    if (c.later || c.first)
      TutorialManager::SetLevelScaleQuery([&answer] { return answer; });
    else
      TutorialManager::SetLevelScaleQuery(nullptr);
    manager->ShowBubble({});
    answer = c.later;  // the screen changed
    manager->ShowBubble({});
    EXPECT_EQ(manager->root->transform()->localScale(), (engine::Vector3{c.expected, c.expected, 1}));
    // Removed inside the loop because the query refers to `answer`, which ends with this pass.
    TutorialManager::SetLevelScaleQuery(nullptr);
  }
}

// The tap hint blinks while shown; shown again, it starts at full alpha.
TEST_F(TutorialBubbleTest, ATutorialTextBlinksAndRestartsAtFullAlphaWhenShownAgain) {
  BubbleTutData data;
  data.isShowTap = true;
  bubble().ShowBubble(data);
  auto* blink = bubble().tapToContinue->GetComponent<FadeTextTut>();
  ASSERT_NE(blink, nullptr);
  engine::CanvasGroup* group = blink->canvasGroup.get();
  Step();
  EXPECT_NEAR(group->alpha, 1, 0.05f);
  RunFor(1.5);
  EXPECT_NEAR(group->alpha, 0, 0.05f) << "faded out in 1.5 s";
  RunFor(1.5);
  EXPECT_NEAR(group->alpha, 1, 0.05f) << "and back in 1.5 s";
  // A full blink takes 3 s. These 2.25 s cover the next 1.5 s of fading out and 0.75 s of fading
  // in.
  RunFor(2.25);
  // Half way back in; the default easing has gone three quarters of the way.
  EXPECT_NEAR(group->alpha, 0.75f, 0.1f) << "the blink goes on";

  bubble().tapToContinue->SetActive(false);
  // The value in mid-fade is kept for comparison, as a blink still running would move it within
  // half a second.
  const float left = group->alpha;
  RunFor(0.5);
  EXPECT_EQ(group->alpha, left) << "a hidden hint does not blink";
  bubble().tapToContinue->SetActive(true);
  // Read without a frame in between, so the alpha is reset by the activation itself.
  EXPECT_EQ(group->alpha, 1);
  // Half of the fade-out time with three quarters of the way gone leaves an alpha of 1 - 0.75 =
  // 0.25.
  RunFor(0.75);
  EXPECT_NEAR(group->alpha, 0.25f, 0.1f) << "a new blink, fading out from full alpha";
}

}  // namespace
