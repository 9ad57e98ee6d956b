#pragma once

#include <functional>

#include "platform/engine/run_static.h"

// The seasonal offer: one pack sold between the table's time_start and
// time_end by the trusted server clock. "sh_easter_pack" (its popup has
// opened by itself) and "b_easter_pack" (bought) live in the common item.
class EasterDayManager {
 public:
  // The automatic step has opened the popup in this run.
  static inline engine::RunStatic<bool> autoPopupCalled;

  // The map's button shows: the server time is known, the offer is on and
  // unlocked, it has opened by itself once, is not bought, and the window
  // has begun and not ended.
  static bool CanShowButton();
  // Whole seconds from the server time to time_end; -1 when it does not read.
  static int GetTimeRemaining();
  // Whole seconds from the server time to time_start; 9999 when it does not read.
  static int GetTimeStart();
  static bool IsBought();
  static void OnBuy();
  // A step of the map's automatic popups: opens the popup once a run, with
  // `next` as its hide callback, when the offer can start by itself; else
  // runs `next` at once.
  static std::function<void()> CanAutoPopup(std::function<void()> next);
};
