#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/record.h"

// One row of "table_event_tracking.json": an analytics event mirrored to the
// attribution service.
struct EventTrackingData {
  std::string firebase_event;
  std::string adjust_event;
  int enable_track = 0;  // 1 = send

  JSON_FIELDS_BEGIN(EventTrackingData)
  JSON_FIELD(firebase_event)
  JSON_FIELD(adjust_event)
  JSON_FIELD(enable_track)
  JSON_FIELDS_END
};

struct TableEventTracking {
  std::optional<std::vector<EventTrackingData>> configs;  // the file's array, in file order
};
