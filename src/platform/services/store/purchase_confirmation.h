#pragma once

#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/services/store/purchase_gateway.h"

namespace services {

// The payment step of the stand-in gateway: a full-screen question above
// every popup, "Buy 50 Gems for $0.99?" with the note that this build takes
// no payment, and the buttons Buy and Cancel. It stays until one of them is
// pressed (headless runs too), then goes away and answers once.
class PurchaseConfirmation final : public engine::Component {
 public:
  // Shows the question for `request`; `answered` hears true for Buy.
  static PurchaseConfirmation* Show(const PurchaseRequest& request, std::function<void(bool approved)> answered);

  // "Buy <title> for <price>?" (the product id when there is no title).
  static std::string QuestionText(const PurchaseRequest& request);
  static constexpr const char* kNote = "This build takes no payment.";

  void Approve() { Answer(true); }
  void Cancel() { Answer(false); }

 private:
  void Answer(bool approved);

  std::function<void(bool)> answered_;
  bool done_ = false;
};

}  // namespace services
