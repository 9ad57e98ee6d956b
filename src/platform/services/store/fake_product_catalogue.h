#pragma once

#include <string>
#include <vector>

#include "platform/services/store/product_catalogue.h"

namespace services {

// A scriptable catalogue for tests: it records what the game asked for and
// becomes ready only when the test says so.
class FakeProductCatalogue final : public IProductCatalogue {
 public:
  void Initialize(std::vector<ProductDefinition> products, std::function<void()> onReady) override;
  bool IsReady() const override { return ready_; }
  const std::vector<CatalogueProduct>& Products() const override { return products_; }

  // Lists every product asked for, available, at its US-dollar amount in
  // `currency`, and sends the ready notice.
  void MakeReady(const std::string& currency = "USD");
  // Lists exactly `products` and sends the ready notice.
  void MakeReady(std::vector<CatalogueProduct> products);

  const std::vector<ProductDefinition>& requested() const { return requested_; }
  int initializeCalls() const { return initializeCalls_; }

 private:
  std::vector<ProductDefinition> requested_;
  std::vector<CatalogueProduct> products_;
  std::function<void()> onReady_;
  bool ready_ = false;
  int initializeCalls_ = 0;
};

}  // namespace services
