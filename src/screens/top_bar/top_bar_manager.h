#pragma once

#include <vector>

#include "foundation/singleton/singleton_persistent.h"
#include "screens/top_bar/top_bar_config.h"

// Owns the top bar and the stack of configurations pushed by popups.
// Minimal until the bar lands: only the stack and its clearing exist.
class TopBarManager : public SingletonPersistent<TopBarManager> {
 public:
  // A new empty stack; what the bar shows does not change.
  void ClearTopBarConfig() { topBarConfigs = {}; }

  std::vector<TopBarConfig> topBarConfigs;  // last = top
};
