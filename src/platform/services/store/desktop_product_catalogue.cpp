/*
 * Turns the requested definitions into a product list after a delay timed by AdStandInHost. The
 * catalogue must be owned by a shared_ptr: the delayed step reaches it through weak_from_this and
 * does nothing once it is gone. Until that step runs, an earlier list stays readable and ready.
 */
#include "platform/services/store/desktop_product_catalogue.h"

#include "platform/services/ads/ad_stand_in_host.h"

namespace services {

DesktopProductCatalogue::DesktopProductCatalogue(StandInStoreSettings settings, std::shared_ptr<EventsLog> log)
    : settings_(std::move(settings)), log_(std::move(log)) {}

void DesktopProductCatalogue::Initialize(std::vector<ProductDefinition> products, std::function<void()> onReady) {
  const int request = ++request_;
  if (log_) log_->Append("store", {{"step", "catalogue_asked"}, {"products", products.size()}});
  std::weak_ptr<DesktopProductCatalogue> weak = weak_from_this();
  AdStandInHost::Current().After(
      settings_.catalogueDelaySeconds, [weak, request, products = std::move(products), onReady = std::move(onReady)] {
        auto self = weak.lock();
        // Of two calls within the delay, the first carries 1 but finds `request_` at 2, so its
        // `onReady` never runs.
        if (!self || request != self->request_) return;
        self->products_.clear();
        for (const ProductDefinition& p : products)
          self->products_.push_back({p.id, p.title, true, p.usdPrice, self->settings_.currencyCode});
        self->ready_ = true;
        if (self->log_)
          self->log_->Append("store", {{"step", "catalogue_ready"},
                                       {"products", self->products_.size()},
                                       {"currency", self->settings_.currencyCode}});
        // Runs last, so the callback already sees the new list.
        if (onReady) onReady();
      });
}

}  // namespace services
