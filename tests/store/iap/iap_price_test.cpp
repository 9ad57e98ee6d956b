// Price labels: the currency symbol of the product's code, then the amount.
#include <gtest/gtest.h>

#include "store/iap/iap_utils.h"

namespace {

TEST(IAPPriceTest, EveryLabelFollowsOneRule) {
  const std::string rlm = "\u200F";
  struct Case {
    double amount;
    const char* code;
    std::string expected;
  } cases[] = {
      {0, "USD", "$00"},
      {5, "USD", "$05"},  // whole amounts show two digits at least
      {0.99, "USD", "$0.99"},
      {1000, "USD", "$1,000"},
      {1000.5, "USD", "$1,000.50"},
      {1234.5, "EUR", "\u20AC1,234.50"},
      {25000, "VND", "\u20AB25,000"},
      {5, "JPY", "\u00A505"},
      {1.005, "USD", "$1.01"},  // decimals round half away from zero
      {9.995, "USD", "$10.00"},
      {1234567.891, "GBP", "\u00A31,234,567.89"},
      {3.67, "AED", "\u062F.\u0625." + rlm + "3.67"},   // the mark, no space
      {3.99, "SAR", "\u0631.\u0633." + rlm + " 3.99"},  // the mark and a space
      {2.49, "AFN", "\u060B 2.49"},                     // a trailing space of its own
      {3, "XYZ", "XYZ03"},                              // an unknown code is its own symbol
      {4.5, "DZD", "DZD4.50"},                          // listed as itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.amount));
    EXPECT_EQ(IAPUtils::FormatPrice(c.amount, c.code), c.expected);
  }
}

TEST(IAPPriceTest, TheSymbolTableHoldsEveryCode) {
  EXPECT_EQ(IAPUtils::Currencies().size(), 103u);
  for (const char* code : {"USD", "CAD", "SGD"}) EXPECT_EQ(IAPUtils::GetCurrencySymbol(code), "$") << code;
  EXPECT_EQ(IAPUtils::GetCurrencySymbol("RUB"), "\u0440.");
  EXPECT_EQ(IAPUtils::GetCurrencySymbol("INR"), "\u0930\u0941");
  EXPECT_EQ(IAPUtils::GetCurrencySymbol(""), "");
}

}  // namespace
