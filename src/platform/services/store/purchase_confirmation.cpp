/*
 * Builds the question from overlay widgets and turns a button press into one boolean answer. Show
 * attaches the component to the canvas root, so destroying the component's own object removes the
 * whole overlay. Both buttons end in Answer, where `done_` lets only the first press through.
 */
#include "platform/services/store/purchase_confirmation.h"

#include "platform/engine/engine.h"
#include "platform/services/stand_in_overlay.h"
#include "platform/ui/image.h"

namespace services {

namespace {
// Above popups and the busy indicator, below a stand-in ad.
constexpr int kSortingOrder = 31000;
}  // namespace

PurchaseConfirmation* PurchaseConfirmation::Show(const PurchaseRequest& request,
                                                 std::function<void(bool approved)> answered) {
  engine::Object* root = overlay::NewRoot("[PurchaseConfirmation]", kSortingOrder, {0, 0, 0, 0.8f});
  engine::Object* panel = root->CreateChild("Panel");
  overlay::Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {940, 620});
  panel->AddComponent<engine::Image>()->color = {0.97f, 0.97f, 0.95f, 1};
  const engine::Color dark{0.15f, 0.15f, 0.18f, 1};
  overlay::Label(panel, "Question", QuestionText(request), 54, {0, 150}, {860, 200}, dark);
  overlay::Label(panel, "Note", kNote, 36, {0, 10}, {860, 80}, {0.4f, 0.4f, 0.45f, 1});
  // Offsets count from the panel's centre: Buy spans 10 to 370 and Cancel -370 to -10, which
  // leaves a gap of 20 between them.
  engine::Button* buy =
      overlay::AddButton(panel, "BtnBuy", "Buy", {0.5f, 0.5f}, {190, -170}, {360, 130}, {0.2f, 0.6f, 0.3f, 1});
  engine::Button* cancel =
      overlay::AddButton(panel, "BtnCancel", "Cancel", {0.5f, 0.5f}, {-190, -170}, {360, 130}, {0.55f, 0.3f, 0.3f, 1});

  auto* shown = root->AddComponent<PurchaseConfirmation>();
  shown->answered_ = std::move(answered);
  // The listeners are bound to `shown`, so they can be added only once the component exists.
  buy->onClick.AddListener(engine::Action<>(shown, &PurchaseConfirmation::Approve));
  cancel->onClick.AddListener(engine::Action<>(shown, &PurchaseConfirmation::Cancel));
  return shown;
}

std::string PurchaseConfirmation::QuestionText(const PurchaseRequest& request) {
  const std::string& what = request.title.empty() ? request.productId : request.title;
  return "Buy " + what + " for " + request.priceText + "?";
}

void PurchaseConfirmation::Answer(bool approved) {
  // A press of Cancel that follows Buy before the object is gone stops here.
  if (done_) return;
  done_ = true;
  engine::Destroy(gameObject());
  // Moved to a local so that the callback and its captures no longer depend on this component
  // while it runs. A moved-from function has no specified content, hence the explicit null.
  auto answered = std::move(answered_);
  answered_ = nullptr;
  if (answered) answered(approved);
}

}  // namespace services
