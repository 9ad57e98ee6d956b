#pragma once

#include <functional>
#include <string>
#include <vector>

namespace services {

// A product the game sells, as the game names it when it asks the catalogue.
struct ProductDefinition {
  std::string id;
  std::string title;    // what the store shows the buyer
  double usdPrice = 0;  // the price in US dollars the game's tables give
};

// A product as the catalogue lists it: its price in the buyer's currency.
struct CatalogueProduct {
  std::string id;
  std::string title;
  bool available = false;
  double localizedPrice = 0;
  std::string isoCurrencyCode;  // ISO 4217
};

// The platform's list of products with their localised prices. All calls
// and notices on the main thread.
class IProductCatalogue {
 public:
  virtual ~IProductCatalogue() = default;
  // Asks for `products`; `onReady` runs once, later, when the list is ready.
  // A second call asks again and replaces the list when that one is ready.
  virtual void Initialize(std::vector<ProductDefinition> products, std::function<void()> onReady) = 0;
  virtual bool IsReady() const = 0;
  // The products in the catalogue's order; empty until ready.
  virtual const std::vector<CatalogueProduct>& Products() const = 0;
};

}  // namespace services
