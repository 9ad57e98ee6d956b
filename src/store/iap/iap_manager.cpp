/*
 * Asks the catalogue for the products, turns its answer into a price table and takes one purchase
 * at a time through to its grant. Awake or a later GetIAPData starts the request; OnCatalogueReady
 * builds the table and tells the subscribers. BuyProduct needs a price from that table, keeps the
 * pack in the members and numbers the purchase. OnPurchaseResult matches the answer to that
 * number, then grants the pack or clears it.
 */
#include "store/iap/iap_manager.h"

#include <charconv>
#include <cstdlib>

#include "foundation/data/data_manager.h"
#include "foundation/tables/table_manager.h"
#include "online/analytics/adjust_controller.h"
#include "online/analytics/game_analytics.h"
#include "online/analytics/game_analytics_catalogue.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "platform/templates/component_registry.h"
#include "screens/ui_utils/ui_utils_msg_box.h"
#include "store/iap/iap_utils.h"
#include "store/iap/store_products.h"

ENGINE_REGISTER_COMPONENT(IAPManager);

namespace {

// The decimal a float shows: its shortest text read back as a double.
double ShownDecimal(float v) {
  // 32 characters hold the shortest text of any float. 0.99f widened directly would be about
  // 0.9900000095; by way of its text it is 0.99.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::strtod(std::string(buffer, result.ptr).c_str(), nullptr);
}

// The catalogue's title of a product; "" when it does not list it.
std::string CatalogueTitle(const std::string& id) {
  for (const services::CatalogueProduct& p : services::ProductCatalogue()->Products())
    if (p.id == id) return p.title;
  return "";
}

}  // namespace

void IAPManager::Awake() {
  SingletonPersistent<IAPManager>::Awake();
  if (instance.get() != this) return;  // a second copy goes away without asking anything
  RequestProducts();
}

void IAPManager::RequestProducts() {
  if (requested_) return;
  TableManager* tables = TableManager::Current();
  if (!tables || (!tables->tableIAPItem && !tables->tableBundleItem)) return;  // asked again once they exist
  // Set before the call, so an answer that comes inside Initialize, and a price lookup it causes,
  // does not ask twice.
  requested_ = true;
  services::ProductCatalogue()->Initialize(StoreProductDefinitions(*tables), [self = engine::Ref<IAPManager>(this)] {
    if (IAPManager* manager = self.get()) manager->OnCatalogueReady();
  });
}

void IAPManager::OnCatalogueReady() {
  catalogueReady_ = true;
  BuildTable();
}

void IAPManager::BuildTable() {
  std::map<std::string, IAPData> table;
  for (const services::CatalogueProduct& p : services::ProductCatalogue()->Products()) {
    // A product that is listed but not available gets no record, so GetIAPData returns an empty
    // price and BuyProduct refuses it.
    if (!p.available) continue;
    table[p.id] =
        IAPData(p.id, p.localizedPrice, p.isoCurrencyCode, IAPUtils::FormatPrice(p.localizedPrice, p.isoCurrencyCode));
  }
  // The table and IsInited are in place before the event, so a handler that reads a price sees the
  // new one.
  dictIAPDatas = std::move(table);
  listProductNeedInit.clear();
  IsInited = true;
  RaiseInitEvent();
}

IAPData IAPManager::GetIAPData(const std::string& id) {
  RequestProducts();
  if ((!IsInited || dictIAPDatas.empty()) && catalogueReady_) BuildTable();
  if (id.empty()) return {};
  auto it = dictIAPDatas.find(id);
  return it == dictIAPDatas.end() ? IAPData() : it->second;
}

void IAPManager::BuyProduct(const std::string& id, std::function<void()> onSuccess, float price,
                            const std::string& code) {
  // The refused call drops its onSuccess without running it; the members still belong to the
  // purchase that waits.
  if (waiting_ != 0) {
    engine::Log::Error("BuyProduct : " + id + " refused, " + productId + " waits for its answer");
    return;
  }
  const IAPData data = GetIAPData(id);
  if (data.price.empty()) {
    // The store does not sell what it does not list.
    engine::Log::Error("BuyProduct : " + id + " is not in the product catalogue");
    return;
  }
  productId = id;
  productPrice = price;
  productCode = code;
  onSuccess_ = std::move(onSuccess);
  // Members and number are set before Purchase is called, so an answer given inside the call finds
  // them. The first purchase is 1: once it is answered waiting_ is 0, so a second report of 1 no
  // longer matches, nor does it while purchase 2 waits.
  const int purchase = waiting_ = ++purchases_;
  services::Purchases()->Purchase({id, CatalogueTitle(id), data.price},
                                  [self = engine::Ref<IAPManager>(this), purchase](const services::PurchaseResult& r) {
                                    if (IAPManager* manager = self.get()) manager->OnPurchaseResult(purchase, r);
                                  });
}

void IAPManager::OnPurchaseResult(int purchase, const services::PurchaseResult& result) {
  // A store may report a purchase twice; only the first report of the
  // purchase that waits counts.
  if (purchase != waiting_) {
    engine::Log::Error("Purchase " + std::to_string(purchase) + " answered again (" +
                       services::PurchaseOutcomeName(result.outcome) + "), ignored");
    return;
  }
  waiting_ = 0;
  if (result.outcome == services::PurchaseOutcome::Approved) {
    OnPurchaseSucessed();
    return;
  }
  engine::Log::Error("Purchase " + productId + " " + services::PurchaseOutcomeName(result.outcome) +
                     (result.message.empty() ? "" : " : " + result.message));
  ClearPack();
}

void IAPManager::ClearPack() {
  onSuccess_ = nullptr;
  productId.clear();
  productPrice = 0;
  productCode.clear();
}

float IAPManager::AddMoney(float total, float price) {
  // The sum is made in double and narrowed to float once, at the end.
  return static_cast<float>(ShownDecimal(total) + ShownDecimal(price));
}

void IAPManager::OnPurchaseSucessed() {
  waiting_ = 0;
  UIUtils::HideLoadIndicator("");
  // Taken out of the member before it runs, so it cannot run twice. The explicit nullptr is needed
  // because the content of a moved-from std::function is unspecified.
  auto onSuccess = std::move(onSuccess_);
  onSuccess_ = nullptr;
  // Copied before the action runs, so the bookkeeping below uses this pack's values even if the
  // action changes the members.
  const std::string id = productId;
  const float price = productPrice;
  if (onSuccess) onSuccess();

  DataCurrency& currency = DataManager::Get()->currency;
  currency.SetTotalBuyIAP(currency.TotalBuyIAP() + 1);
  currency.SetTotalMoneySpent(AddMoney(currency.TotalMoneySpent(), price));
  AdjustController::TrackRevenue(AdjustController::EVENT_NAME_BUY_IAP, price, "USD", id);
  ClearPack();

  // Read after the two setters, so the totals include this pack.
  const int packs = currency.TotalBuyIAP();
  const AnalyticsParams totals = GameAnalytics::PackTotalParams(currency.TotalMoneySpent(), packs);
  GameAnalytics::SetUserPropery(GameAnalytics::UserProperties::TOTAL_IAP, std::to_string(packs));
  GameAnalytics::SetUserPropery(GameAnalytics::UserProperties::TOTAL_MONEY_SPENT, totals.get("total_spent")->ToText());
  // TrackEvent takes a pointer, so each event gets its own copy of the totals and neither sees
  // what the other call may change.
  AnalyticsParams first = totals;
  GameAnalytics::TrackEvent(GameAnalytics::Events::TOTAL_IAP_ + std::to_string(packs), &first);
  AnalyticsParams second = totals;
  GameAnalytics::TrackEvent(GameAnalytics::Events::TOTAL_MONEY_SPENT, &second);
}

void IAPManager::SubscribeIAPEvent(const engine::Action<>& handler) {
  auto list = onIAPEvent.get();
  list.push_back(handler);
  onIAPEvent.get() = std::move(list);
}

void IAPManager::UnsubscribeIAPEvent(const engine::Action<>& handler) {
  auto list = onIAPEvent.get();
  for (auto it = list.begin(); it != list.end(); ++it) {
    // Matched by comparison, so a caller may pass a newly built Action, as OfferPopup does. One
    // call takes off one entry: a handler added twice stays once.
    if (*it == handler) {
      list.erase(it);
      break;
    }
  }
  onIAPEvent.get() = std::move(list);
}

void IAPManager::RaiseInitEvent() {
  const auto list = onIAPEvent.get();  // a handler may subscribe or unsubscribe
  for (const engine::Action<>& handler : list) handler();
}
