#pragma once

#include <memory>

#include "platform/engine/entity.h"
#include "platform/services/events_log.h"
#include "platform/services/store/purchase_confirmation.h"
#include "platform/services/store/purchase_gateway.h"

namespace services {

// The payment step on this machine: no payment exists. Each purchase asks
// the player in the confirmation overlay; Buy approves it and Cancel cancels
// it, reported at the next frame. While one question is open a second
// purchase fails. Every step is appended to the events log.
class DesktopPurchaseGateway final : public IPurchaseGateway {
 public:
  explicit DesktopPurchaseGateway(std::shared_ptr<EventsLog> log) : log_(std::move(log)) {}

  void Purchase(const PurchaseRequest& request, std::function<void(const PurchaseResult&)> done) override;

  // The open question, or nothing.
  PurchaseConfirmation* open() const { return open_.get(); }

 private:
  void Log(const PurchaseRequest& request, const char* step);

  std::shared_ptr<EventsLog> log_;
  engine::Ref<PurchaseConfirmation> open_;
};

}  // namespace services
