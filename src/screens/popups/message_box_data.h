#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/sprite.h"
#include "screens/localization/i18n_manager.h"

// What one message box shows and does; made by the caller for each box.
struct MessageBoxData {
  std::function<void()> chooseYes;      // before the box closes
  std::function<void()> chooseNo;       // before the box closes
  std::function<void()> chooseOutside;  // after a backdrop tap has started the closing
  std::function<void()> chooseClose;    // replaces the close button's own behaviour; the box then closes
  std::string message;                  // localisation terms
  std::string title;
  std::string yesText;  // empty: no yes button
  std::string noText;   // empty: no no button
  std::optional<I18nParams> msgI18n_params;
  std::shared_ptr<const engine::Sprite> spriteIcon;  // the picture kind only
  bool revertBtn = false;                            // the yes button goes behind the no button
  bool hideCloseBtn = false;
  bool hideOutSideBtn = false;  // backdrop taps are ignored; it stays visible
  bool uiTopLayer = false;      // above every popup: order 200 on "UITop"
};
