#pragma once

#include <functional>
#include <string>

#include "platform/engine/routine.h"
#include "platform/ui/button.h"
#include "screens/popups/ui_popup.h"

// Asks whether to take a reward as offered (close or backdrop) or doubled
// after a rewarded video. It credits nothing itself: the caller's actions do.
// Whichever claim starts first is the only one.
class UIDoubleReward : public UIPopup {
 public:
  engine::Ref<engine::Button> btnX2;

  JSON_FIELDS_BEGIN(UIDoubleReward)
  JSON_BASE(UIPopup)
  JSON_FIELD(btnX2)
  JSON_FIELDS_END

  std::function<void()> onX2;    // the doubled claim, after a completed video
  std::function<void()> onNoX2;  // the plain claim
  std::string trackingFunction;  // video placement and prefix of the cancel event
  bool isClaim = false;          // a claim has started

  void InitData(std::function<void()> onX2, std::function<void()> onNoX2, std::string trackingFunction);
  void OnClickBtnX2();
  void OnClickBtnClose() override;
  void OnClickBtnOutSide() override;
  // Finishes the doubled claim at the end of the frame of the completion.
  engine::Routine ShowReward();

 protected:
  void OnEnable() override;

 private:
  void PlainClaim();
};
