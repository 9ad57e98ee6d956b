#pragma once

#include <vector>

#include "foundation/singleton/singleton_persistent.h"
#include "platform/engine/entity.h"
#include "screens/top_bar/top_bar_config.h"

class TopBarController;

// Owns the top bar and the stack of configurations pushed by popups: a
// configuration lifts the bar above the popup that pushed it; popping
// returns to the one below or, when none is left, to the resting state.
class TopBarManager : public SingletonPersistent<TopBarManager> {
 public:
  engine::Ref<TopBarController> topBarController;
  bool isInited = false;
  std::vector<TopBarConfig> topBarConfigs;  // last = top

  // Creates the bar once, on the popup canvas. A missing template logs one
  // line and leaves the bar absent (a later call tries again).
  void Init();
  void ShowTopBar();
  void HideTopBar();
  // Order 1, every group and both buttons shown, the current hotel's coins.
  void ResetDefault();
  // Applies `config` (lifting the bar with the popup sorting counter) and
  // pushes it when `addToList`. Without a bar only the push happens, so
  // pushes and pops stay paired.
  void ShowTopBarCustom(const TopBarConfig& config, bool addToList);
  void ShowTopBarCoinGem(bool showAddBtn, int hotelId);
  void ShowTopBarGem(bool showAddBtn);
  void ShowTopBarCoin(int hotelId);
  // Pops the top configuration; nothing on an empty stack.
  void UpdateTopBarConfig();
  // A new empty stack; what the bar shows does not change.
  void ClearTopBarConfig() { topBarConfigs = {}; }
};
