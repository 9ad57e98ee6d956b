/*
 * Keeps a copy of every config and event in call order, in public vectors that a test reads
 * directly; nothing is sent or logged.
 */
#pragma once

#include <optional>
#include <vector>

#include "platform/services/attribution/attribution_service.h"

namespace services {

// Records what the game sent, for tests.
class FakeAttributionService final : public IAttributionService {
 public:
  void Start(const AttributionConfig& config) override { starts.push_back(config); }
  void TrackEvent(const AttributionEvent& event) override { events.push_back(event); }

  std::vector<AttributionConfig> starts;
  std::vector<AttributionEvent> events;
};

}  // namespace services
