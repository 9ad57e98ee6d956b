#pragma once

#include <memory>

#include "foundation/singleton/singleton_persistent.h"
#include "foundation/tables/table_ads.h"
#include "foundation/tables/table_event_tracking.h"

// Holds the configuration tables. Minimal: only the tables the analytics and
// ad start-up read exist so far; the loader comes with the tables.
class TableManager : public SingletonPersistent<TableManager> {
 public:
  TableAds tableAds;                                       // exists from creation
  std::shared_ptr<TableEventTracking> tableEventTracking;  // absent until the tables have loaded
};
