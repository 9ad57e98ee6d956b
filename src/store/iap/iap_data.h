#pragma once

#include <string>

// The display price of one product, from the product catalogue.
struct IAPData {
  std::string productId;
  double localizedPrice = 0;    // the catalogue's price in the player's currency
  std::string isoCurrencyCode;  // ISO 4217 code of that currency
  std::string price;            // the text every price label shows; "" when unknown

  IAPData() = default;
  IAPData(std::string id, double localized, std::string code, std::string text)
      : productId(std::move(id)), localizedPrice(localized), isoCurrencyCode(std::move(code)), price(std::move(text)) {}
};
