/*
 * Opens message boxes and the busy indicator through PopupManager. The notices fill a
 * MessageBoxData and go through ShowMsgBox, while the indicator is addressed by its popup name
 * plus a suffix.
 */
#include "screens/ui_utils/ui_utils_msg_box.h"

#include "foundation/utils/debug_utils.h"
#include "screens/popups/loading_indicator_controller.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"

namespace UIUtils {

void ShowMsgBox(const MessageBoxData& data) {
  PopupManager::Instance()->OpenPopup(
      UIConstants::UIMsgBox, [](UIPopup*) {}, data);
}

void NoInternetConnection() {
  MessageBoxData data;
  data.title = "notice";
  data.message = "no_internet";
  data.yesText = "OK";
  ShowMsgBox(data);
}

void UnExpectedErrorNotice() {
  MessageBoxData data;
  data.title = "unexpected_error_notice";
  data.message = "unexpected_error_content";
  data.yesText = "OK";
  ShowMsgBox(data);
}

void ShowLoadIndicator(double time, std::function<void()> onHideCallBack, const std::string& suffixName) {
  PopupManager::Instance()->OpenPopup(
      UIConstants::UILoadIndicator,
      [time, onHideCallBack = std::move(onHideCallBack)](UIPopup* popup) {
        // The duration and hide action reach the popup only if it really is a
        // LoadingIndicatorController; another type is left unconfigured.
        if (auto* indicator = dynamic_cast<LoadingIndicatorController*>(popup)) indicator->Init(time, onHideCallBack);
      },
      {}, nullptr, nullptr, suffixName);
}

void HideLoadIndicator(const std::string& suffixName) {
  DebugUtils::LogError("HideLoadIndicator");
  // The suffix must equal the one given to ShowLoadIndicator, since both calls use it to name the
  // same indicator.
  PopupManager::Instance()->ClosePopups(UIConstants::UILoadIndicator, nullptr, suffixName);
}

}  // namespace UIUtils
