#pragma once

#include <map>
#include <string>

// Currency symbols and the one rule every price label follows.
class IAPUtils {
 public:
  // ISO 4217 code -> the symbol written before an amount (103 codes).
  static const std::map<std::string, std::string>& Currencies();
  // The symbol of `code`, or the code itself when it is not in the table.
  static std::string GetCurrencySymbol(const std::string& code);
  // The symbol followed by the amount: "#,##0.00" when it has a fraction,
  // else "0,0" (always two digits at least): $0.99, €1,234.50, ¥05.
  static std::string FormatPrice(double amount, const std::string& code);
  // The amount alone, by the same rule.
  static std::string FormatAmount(double amount);
};
