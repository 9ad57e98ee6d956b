/*
 * Holds the latest request until a test calls MakeReady, which fills the list and runs the notice
 * inside that call.
 */
#include "platform/services/store/fake_product_catalogue.h"

namespace services {

void FakeProductCatalogue::Initialize(std::vector<ProductDefinition> products, std::function<void()> onReady) {
  ++initializeCalls_;
  requested_ = std::move(products);
  onReady_ = std::move(onReady);
}

void FakeProductCatalogue::MakeReady(const std::string& currency) {
  std::vector<CatalogueProduct> listed;
  for (const ProductDefinition& p : requested_) listed.push_back({p.id, p.title, true, p.usdPrice, currency});
  MakeReady(std::move(listed));
}

void FakeProductCatalogue::MakeReady(std::vector<CatalogueProduct> products) {
  products_ = std::move(products);
  ready_ = true;
  // The notice is kept after use, so a second MakeReady sends it again.
  if (onReady_) onReady_();
}

}  // namespace services
