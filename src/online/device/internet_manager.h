#pragma once

#include "foundation/singleton/singleton_persistent.h"

// The reachability test used before every network feature.
class InternetManager : public SingletonPersistent<InternetManager> {
 public:
  bool HasInternet() const;
};
