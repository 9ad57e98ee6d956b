#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/singleton/singleton_persistent.h"
#include "platform/engine/action.h"
#include "platform/engine/run_static.h"
#include "platform/services/store/purchase_gateway.h"
#include "store/iap/iap_data.h"

// The store's prices and the bookkeeping of every bought pack. The price
// table is built from the platform's product catalogue once it is ready;
// every pack a store screen sells goes through the purchase gateway, and
// only an approved purchase is granted and counted.
class IAPManager : public SingletonPersistent<IAPManager> {
 public:
  std::map<std::string, IAPData> dictIAPDatas;  // by product id; replaced at every full build
  bool IsInited = false;                        // the full table was built at least once
  std::vector<std::string> listProductNeedInit;

  // The pack being granted.
  std::string productId;
  float productPrice = 0;  // the screen's price in US dollars
  std::string productCode;

  // The record of `productId`, never nothing: an empty record (price "")
  // while the catalogue does not list the product. Before the first full
  // build, or with an empty table, a catalogue that was ready builds again.
  IAPData GetIAPData(const std::string& productId);

  // Sells one pack: the gateway asks for the payment; once it approves,
  // `onSuccess` runs (it credits the pack) and the pack is counted and
  // reported. A cancelled or failed purchase grants and records nothing.
  // While one purchase waits for its answer another is refused.
  void BuyProduct(const std::string& productId, std::function<void()> onSuccess, float price,
                  const std::string& productCode = "");
  // The grant and its bookkeeping, in order: busy indicator closed, the
  // screen's action once, packs + 1, money spent + the price, revenue,
  // the pack cleared, user properties, then TOTAL_IAP_n and TOTAL_MONEY_SPENT.
  void OnPurchaseSucessed();
  // A purchase waits for the gateway's answer.
  bool purchaseWaiting() const { return waiting_ != 0; }

  // Prices ready or changed. Subscribers are called in subscription order.
  static void SubscribeIAPEvent(const engine::Action<>& handler);
  static void UnsubscribeIAPEvent(const engine::Action<>& handler);
  static void RaiseInitEvent();

  // Asks the catalogue for every product of the shop and offer tables, once
  // the tables exist; later calls do nothing.
  void RequestProducts();

  // The money spent after adding `price` to `total`, both taken as the
  // decimals they show, so 0.99 + 4.99 is 5.98.
  static float AddMoney(float total, float price);

 protected:
  void Awake() override;

 private:
  void BuildTable();
  void OnCatalogueReady();
  void OnPurchaseResult(int purchase, const services::PurchaseResult& result);
  void ClearPack();

  static inline engine::RunStatic<std::vector<engine::Action<>>> onIAPEvent;

  bool requested_ = false;
  bool catalogueReady_ = false;
  std::function<void()> onSuccess_;
  int purchases_ = 0;  // purchases asked so far; numbers the answers
  int waiting_ = 0;    // the purchase waiting for its answer, 0 when none
};
