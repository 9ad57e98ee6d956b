/*
 * Puts each purchase to the player as an on-screen question and turns the answer into a result.
 * `open_` is the gate for new requests; it is not reset here, so it reopens when the reference no
 * longer yields the destroyed confirmation.
 */
#include "platform/services/store/desktop_purchase_gateway.h"

#include "platform/services/main_thread_delivery.h"

namespace services {

void DesktopPurchaseGateway::Log(const PurchaseRequest& request, const char* step) {
  if (log_) log_->Append("store", {{"step", step}, {"product_id", request.productId}, {"price", request.priceText}});
}

void DesktopPurchaseGateway::Purchase(const PurchaseRequest& request, std::function<void(const PurchaseResult&)> done) {
  if (open_.get()) {
    Log(request, "purchase_refused");
    // Queued like a real answer, so `done` does not run inside Purchase on this path either.
    DeliverOnMainThread([done] {
      if (done) done({PurchaseOutcome::Failed, "another purchase is waiting for its answer"});
    });
    return;
  }
  Log(request, "purchase_asked");
  // The answer captures no `this` and holds the log weakly, so it can arrive after the gateway is
  // gone.
  std::weak_ptr<EventsLog> log = log_;
  open_ = PurchaseConfirmation::Show(request, [log, request, done](bool approved) {
    const PurchaseOutcome outcome = approved ? PurchaseOutcome::Approved : PurchaseOutcome::Cancelled;
    if (auto l = log.lock())
      l->Append("store",
                {{"step", std::string("purchase_") + PurchaseOutcomeName(outcome)}, {"product_id", request.productId}});
    DeliverOnMainThread([done, outcome] {
      if (done) done({outcome, ""});
    });
  });
}

}  // namespace services
