#pragma once

#include <functional>

#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/popups/ui_popup.h"

// The loading popup of scene switches: a random tip, a bar and the
// percentage. The scene manager feeds it the load's progress and lets it
// fill the bar before the new scene is released.
class LoadingController : public UIPopup {
 public:
  engine::Ref<engine::Image> imgFillAmount;
  engine::Ref<engine::Text> txtLoading;
  engine::Ref<engine::Text> txtTips;

  JSON_FIELDS_BEGIN(LoadingController)
  JSON_BASE(UIPopup)
  JSON_FIELD(imgFillAmount)
  JSON_FIELD(txtLoading)
  JSON_FIELD(txtTips)
  JSON_FIELDS_END

  // The bar shows `progress`; the text stays.
  void OnProgress(float progress);
  // Fills the bar from where it is to full in 1 s, the text following, then
  // runs `callBack`; the level's music starts after it when a level is in
  // progress by then.
  void SwitchScene(std::function<void()> callBack);
  // One of the nine tips, drawn at random.
  void InitTip();

  // The tip term shown ("Loading/tip_" + 1 to 9).
  const std::string& tipTerm() const { return tipTerm_; }

 protected:
  void OnEnable() override;

 private:
  void ShowPercent(float fill);
  std::string tipTerm_;
};
