#pragma once

#include <functional>
#include <string>

#include "screens/popups/message_box_data.h"

// The message-box opener, the two standard notices and the busy indicator.
namespace UIUtils {

void ShowMsgBox(const MessageBoxData& data);
void NoInternetConnection();
void UnExpectedErrorNotice();
// Opens the busy indicator under `suffixName`; it closes itself after
// `time` seconds of real time, running `onHideCallBack` first.
void ShowLoadIndicator(double time, std::function<void()> onHideCallBack, const std::string& suffixName);
// Closes the indicator under `suffixName` at once, without its hide action.
void HideLoadIndicator(const std::string& suffixName);

}  // namespace UIUtils
