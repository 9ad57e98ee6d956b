/*
 * Checks the loading indicator that UIUtils shows and hides. An indicator is opened with a time
 * limit in seconds, an action for its hiding and a suffix, and is then looked up in the popup
 * manager's table. The tests hide it by suffix or let the clock run with RunFor, and read from the
 * table which indicators are left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/image.h"
#include "popup_test_support.h"
#include "screens/popups/loading_indicator_controller.h"
#include "screens/popups/ui_constants.h"
#include "screens/ui_utils/ui_utils_msg_box.h"

namespace {

using popup_test::PopupTest;

class LoadIndicatorTest : public PopupTest {
 protected:
  LoadingIndicatorController* Indicator(const std::string& suffix) {
    // The key is the indicator's path followed by the suffix, so an empty suffix gives the bare
    // path. Null means that the key is free or holds a popup of another type.
    auto it = popups().uiPool.find(UIConstants::UILoadIndicator + suffix);
    return it == popups().uiPool.end() ? nullptr : dynamic_cast<LoadingIndicatorController*>(it->second.get());
  }
};

TEST_F(LoadIndicatorTest, ItIsKeyedBySuffixAndCountsAsAnOpenPopup) {
  UIUtils::ShowLoadIndicator(5, nullptr, "Ads");
  ASSERT_NE(Indicator("Ads"), nullptr);
  EXPECT_FALSE(popups().IsActivePopup(UIConstants::UILoadIndicator));
  EXPECT_FALSE(popups().IsNoActivePopup());

  UIUtils::HideLoadIndicator("");
  EXPECT_NE(Indicator("Ads"), nullptr);
  UIUtils::HideLoadIndicator("Ads");
  EXPECT_EQ(Indicator("Ads"), nullptr);
  EXPECT_EQ(Sound(AudioConstant::Close_Popup), nullptr) << "closed at once, without the close sound";
  EXPECT_TRUE(popups().IsNoActivePopup());
}

TEST_F(LoadIndicatorTest, LeftAloneItClosesAtItsTimeInRealTimeAfterItsHideAction) {
  std::vector<std::string> seen;
  UIUtils::ShowLoadIndicator(
      2, [&] { seen.push_back(Indicator("") ? "hide action, still open" : "hide action, closed"); }, "");
  eng().setTimeScale(0.25);  // the wait ignores the time scale
  // Stops two frames short of the 2 s limit. The three frames run below then pass it by one, so
  // the close is pinned to a narrow window. At a scale of 0.25 a wait in game time would only have
  // reached about 0.5 s.
  RunFor(2 - 2 * driver().step());
  EXPECT_TRUE(seen.empty());
  EXPECT_NE(Indicator(""), nullptr);
  EXPECT_EQ(Sound(AudioConstant::Close_Popup), nullptr);
  RunFor(3 * driver().step());
  ASSERT_NE(Sound(AudioConstant::Close_Popup), nullptr);
  EXPECT_TRUE(Sound(AudioConstant::Close_Popup)->isPlaying());
  EXPECT_EQ(seen, std::vector<std::string>{"hide action, still open"});
  EXPECT_EQ(Indicator(""), nullptr);
  RunFor(3);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(LoadIndicatorTest, AnEarlierIndicatorsTimerCannotCloseALaterOne) {
  int firstHide = 0;
  UIUtils::ShowLoadIndicator(
      1, [&] { ++firstHide; }, "Login");
  RunFor(0.5);
  UIUtils::HideLoadIndicator("Login");
  UIUtils::ShowLoadIndicator(5, nullptr, "Login");
  // The clock now stands 2.5 s after the first indicator opened, well past its 1 s limit, but only
  // 2 s into the 5 s of the second one under the same key.
  RunFor(2);
  EXPECT_EQ(firstHide, 0);
  EXPECT_NE(Indicator("Login"), nullptr);
}

TEST_F(LoadIndicatorTest, SeveralSuffixesLiveSideBySide) {
  UIUtils::ShowLoadIndicator(1, nullptr, "");
  UIUtils::ShowLoadIndicator(3, nullptr, "Ads");
  RunFor(1.5);
  EXPECT_EQ(Indicator(""), nullptr);
  EXPECT_NE(Indicator("Ads"), nullptr);
}

TEST_F(LoadIndicatorTest, TheFillRunsEmptyToFullOnceASecond) {
  UIUtils::ShowLoadIndicator(10, nullptr, "");
  LoadingIndicatorController* indicator = Indicator("");
  EXPECT_FLOAT_EQ(indicator->imgProgress->fillAmount, 0);
  RunFor(0.5);
  EXPECT_NEAR(indicator->imgProgress->fillAmount, 0.5, 0.03);
  // 0.5 + 0.52 = 1.02 s, just past one full run, so the fill has started again near 0.02.
  RunFor(0.52);
  EXPECT_LT(indicator->imgProgress->fillAmount, 0.05);
}

}  // namespace
