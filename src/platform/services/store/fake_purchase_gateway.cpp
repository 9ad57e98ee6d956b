/*
 * Queues the callbacks and answers them first in, first out, inside the call to Answer or
 * Purchase.
 */
#include "platform/services/store/fake_purchase_gateway.h"

namespace services {

void FakePurchaseGateway::Purchase(const PurchaseRequest& request, std::function<void(const PurchaseResult&)> done) {
  requests_.push_back(request);
  waiting_.push_back(std::move(done));
  // Answers the front of the queue, which is this purchase only if none was waiting before.
  if (autoAnswer) Answer(*autoAnswer);
}

bool FakePurchaseGateway::Answer(PurchaseOutcome outcome, const std::string& message) {
  if (waiting_.empty()) return false;
  last_ = std::move(waiting_.front());
  waiting_.erase(waiting_.begin());
  lastResult_ = {outcome, message};
  if (last_) last_(lastResult_);
  return true;
}

void FakePurchaseGateway::Repeat() {
  if (last_) last_(lastResult_);
}

}  // namespace services
