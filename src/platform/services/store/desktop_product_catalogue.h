#pragma once

#include <memory>
#include <string>

#include "platform/services/events_log.h"
#include "platform/services/store/product_catalogue.h"

namespace services {

struct StandInStoreSettings {
  std::string currencyCode = "USD";    // the buyer's currency of the listed prices
  double catalogueDelaySeconds = 0.5;  // the list is ready this long after it was asked for
};

// The product catalogue on this machine: nothing is contacted. It lists
// every product the game asked for, available, at its US-dollar amount in
// the currency of the settings, once the delay has passed; the request and
// the ready list are appended to the events log.
class DesktopProductCatalogue final : public IProductCatalogue,
                                      public std::enable_shared_from_this<DesktopProductCatalogue> {
 public:
  DesktopProductCatalogue(StandInStoreSettings settings, std::shared_ptr<EventsLog> log);

  void Initialize(std::vector<ProductDefinition> products, std::function<void()> onReady) override;
  bool IsReady() const override { return ready_; }
  const std::vector<CatalogueProduct>& Products() const override { return products_; }

 private:
  StandInStoreSettings settings_;
  std::shared_ptr<EventsLog> log_;
  std::vector<CatalogueProduct> products_;
  bool ready_ = false;
  int request_ = 0;  // the latest request; an older one's answer is dropped
};

}  // namespace services
