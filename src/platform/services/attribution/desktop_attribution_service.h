#pragma once

#include <memory>

#include "platform/services/attribution/attribution_service.h"
#include "platform/services/events_log.h"

namespace services {

// The attribution service on this machine: records the start and every event
// in the events log, without the application token or event tokens.
class DesktopAttributionService final : public IAttributionService {
 public:
  explicit DesktopAttributionService(std::shared_ptr<EventsLog> log) : log_(std::move(log)) {}
  void Start(const AttributionConfig& config) override;
  void TrackEvent(const AttributionEvent& event) override;

 private:
  std::shared_ptr<EventsLog> log_;
};

}  // namespace services
