/*
 * Gives each purchase outcome a fixed word, which the desktop gateway appends to "purchase_" in
 * its log.
 */
#include "platform/services/store/purchase_gateway.h"

namespace services {

const char* PurchaseOutcomeName(PurchaseOutcome outcome) {
  switch (outcome) {
    case PurchaseOutcome::Approved:
      return "approved";
    case PurchaseOutcome::Cancelled:
      return "cancelled";
    case PurchaseOutcome::Failed:
      break;
  }
  // Also catches a value outside the enum.
  return "failed";
}

}  // namespace services
