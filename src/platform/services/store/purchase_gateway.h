#pragma once

#include <functional>
#include <string>

namespace services {

enum class PurchaseOutcome { Approved, Cancelled, Failed };

// "approved", "cancelled" or "failed", for logs and the events log.
const char* PurchaseOutcomeName(PurchaseOutcome outcome);

struct PurchaseRequest {
  std::string productId;
  std::string title;      // what the buyer is asked to confirm
  std::string priceText;  // the price as the game shows it ("$0.99")
};

struct PurchaseResult {
  PurchaseOutcome outcome = PurchaseOutcome::Failed;
  std::string message;  // why it failed, for the log
};

// The payment step in front of every grant. All calls on the main thread;
// `done` hears the outcome on the main thread, later. A store may report one
// purchase more than once: callers grant on the first report only.
class IPurchaseGateway {
 public:
  virtual ~IPurchaseGateway() = default;
  virtual void Purchase(const PurchaseRequest& request, std::function<void(const PurchaseResult&)> done) = 0;
};

}  // namespace services
