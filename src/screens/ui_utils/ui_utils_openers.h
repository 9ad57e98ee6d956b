#pragma once

#include <functional>

// Openers of the shop, the small gem shop and the upgrade popup.
namespace UIUtils {

// Reuses an open shop instead of opening a second one. `onHideCallBack` is
// not used.
void OpenShop(std::function<void()> onHideCallBack, bool hideShowMoreBtn);
void OpenSmallIAP(int gemNeed);
// The upgrade popup of the current hotel (`hotelId` is not used); a hotel
// without upgrade configuration opens nothing and logs one line. False when
// nothing opened (`onHide` is then not kept).
bool OpenUpgrade(int hotelId, std::function<void()> onHide);

}  // namespace UIUtils
