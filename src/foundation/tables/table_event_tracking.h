#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/tables/table_base.h"

// An analytics event mirrored to the attribution service.
struct EventTrackingData {
  std::optional<std::string> firebase_event;  // analytics event name
  std::optional<std::string> adjust_event;    // attribution token sent for it
  int enable_track = 0;                       // 1 = send it

  JSON_FIELDS_BEGIN(EventTrackingData)
  JSON_FIELD(firebase_event)
  JSON_FIELD(adjust_event)
  JSON_FIELD(enable_track)
  JSON_FIELDS_END
};

// "table_event_tracking.json", an array; the first row naming an event applies.
class TableEventTracking : public TableReaders<TableEventTracking> {
 public:
  static constexpr const char* TABLE_NAME = "table_event_tracking.json";

  std::vector<EventTrackingData> configs;
  static constexpr std::vector<EventTrackingData> TableEventTracking::*ROWS = &TableEventTracking::configs;
};
