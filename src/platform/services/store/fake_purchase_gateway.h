#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/services/store/purchase_gateway.h"

namespace services {

// A scriptable payment step for tests. With `autoAnswer` set, every purchase
// hears that outcome at once; otherwise it waits for `Answer`. `Repeat`
// sends the last answer again, as a store that reports twice.
class FakePurchaseGateway final : public IPurchaseGateway {
 public:
  std::optional<PurchaseOutcome> autoAnswer;

  void Purchase(const PurchaseRequest& request, std::function<void(const PurchaseResult&)> done) override;

  // Answers the oldest waiting purchase; false when none waits.
  bool Answer(PurchaseOutcome outcome, const std::string& message = "");
  void Repeat();

  const std::vector<PurchaseRequest>& requests() const { return requests_; }
  size_t waiting() const { return waiting_.size(); }

 private:
  using Done = std::function<void(const PurchaseResult&)>;
  std::vector<PurchaseRequest> requests_;
  std::vector<Done> waiting_;
  Done last_;
  PurchaseResult lastResult_;
};

}  // namespace services
