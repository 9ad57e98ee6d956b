/*
 * Turns an amount and a currency code into the text of a price label. FormatPrice puts the symbol,
 * looked up in a table, directly before the number from FormatAmount, so a symbol that needs a
 * space carries it itself. FormatAmount rounds on decimal text and not in binary: Increment
 * carries the rounding step through the digits and Grouped places the commas.
 */
#include "store/iap/iap_utils.h"

#include <charconv>
#include <cmath>
#include <initializer_list>

namespace {

std::map<std::string, std::string> BuildCurrencies() {
  std::map<std::string, std::string> map;
  auto many = [&map](const char* symbol, std::initializer_list<const char*> codes) {
    for (const char* code : codes) map[code] = symbol;
  };
  many("$", {"ARS", "AUD", "BND", "CAD", "CLP", "COP", "MXN", "NZD", "SGD", "USD"});
  many("\u00A5", {"CNY", "JPY"});
  many("kr", {"EEK", "NOK", "SEK"});
  many("kr.", {"DKK", "ISK"});
  many("Din.", {"CSD", "RSD"});
  many("\u0440.", {"BYR", "RUB"});
  many("\u0930\u0941", {"INR", "NPR"});
  // These show their own code, the same text GetCurrencySymbol falls back to.
  for (const char* code : {"DZD", "ETB", "MOP", "RWF", "XOF"}) map[code] = code;
  const std::initializer_list<std::pair<const char*, const char*>> single = {
      {"AFN", "\u060B "},
      {"ALL", "Lek"},
      {"AMD", "\u0564\u0580."},
      {"AZN", "man."},
      {"BAM", "KM"},
      {"BDT", "\u09F3"},
      {"BGN", "\u043B\u0432."},
      {"BOB", "$b"},
      {"BRL", "R$"},
      {"BZD", "BZ$"},
      {"CHF", "fr."},
      {"CRC", "\u20A1"},
      {"CZK", "K\u010D"},
      {"DOP", "RD$"},
      {"EUR", "\u20AC"},
      {"GBP", "\u00A3"},
      {"GEL", "Lari"},
      {"GTQ", "Q"},
      {"HKD", "HK$"},
      {"HNL", "L."},
      {"HRK", "kn"},
      {"HUF", "Ft"},
      {"IDR", "Rp"},
      {"ILS", "\u20AA"},
      {"IRR", "\u0631\u064A\u0627\u0644 "},
      {"JMD", "J$"},
      {"KES", "S"},
      {"KGS", "\u0441\u043E\u043C"},
      {"KHR", "\u17DB"},
      {"KRW", "\u20A9"},
      {"KZT", "\u0422"},
      {"LAK", "\u20AD"},
      {"LKR", "\u0DBB\u0DD4."},
      {"LTL", "Lt"},
      {"LVL", "Ls"},
      {"MKD", "\u0434\u0435\u043D."},
      {"MNT", "\u20AE"},
      {"MVR", "\u0783."},
      {"MYR", "RM"},
      {"NIO", "N"},
      {"PAB", "B/."},
      {"PEN", "S/."},
      {"PHP", "PhP"},
      {"PKR", "Rs"},
      {"PLN", "z\u0142"},
      {"PYG", "Gs"},
      {"RON", "lei"},
      {"THB", "\u0E3F"},
      {"TJS", "\u0442.\u0440."},
      {"TMT", "m."},
      {"TRY", "TL"},
      {"TTD", "TT$"},
      {"TWD", "NT$"},
      {"UAH", "\u20B4"},
      {"UYU", "$U"},
      {"UZS", "so'm"},
      {"VEF", "Bs. F."},
      {"VND", "\u20AB"},
      {"ZAR", "R"},
      {"ZWL", "Z$"},
  };
  for (const auto& [code, symbol] : single) map[code] = symbol;
  // Arabic-script abbreviations end with the right-to-left mark and a space
  // (AED without the space).
  const std::string rlm = "\u200F";
  map["AED"] = "\u062F.\u0625." + rlm;
  const std::initializer_list<std::pair<const char*, const char*>> arabic = {
      {"BHD", "\u062F.\u0628."}, {"EGP", "\u062C.\u0645."}, {"IQD", "\u062F.\u0639."}, {"JOD", "\u062F.\u0627."},
      {"KWD", "\u062F.\u0643."}, {"LBP", "\u0644.\u0644."}, {"LYD", "\u062F.\u0644."}, {"MAD", "\u062F.\u0645."},
      {"OMR", "\u0631.\u0639."}, {"QAR", "\u0631.\u0642."}, {"SAR", "\u0631.\u0633."}, {"SYP", "\u0644.\u0633."},
      {"TND", "\u062F.\u062A."}, {"YER", "\u0631.\u064A."},
  };
  for (const auto& [code, symbol] : arabic) map[code] = std::string(symbol) + rlm + " ";
  return map;
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
  // Walks from the last digit: a 9 turns to 0 and carries on, another digit takes the one and ends
  // the walk. 199 becomes 200; 999 runs off the front and becomes 1000.
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::string Grouped(const std::string& digits) {
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the number of digits left is a multiple of three: 1234567 gets one before
    // the 2 and one before the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

const std::map<std::string, std::string>& IAPUtils::Currencies() {
  // Built at the first call; the reference stays valid for later use.
  static const std::map<std::string, std::string> currencies = BuildCurrencies();
  return currencies;
}

std::string IAPUtils::GetCurrencySymbol(const std::string& code) {
  // The match is exact in case: "usd" is not found and comes back as "usd".
  auto it = Currencies().find(code);
  return it == Currencies().end() ? code : it->second;
}

std::string IAPUtils::FormatAmount(double amount) {
  // Infinity and NaN have no digits to show; FormatPrice then returns the symbol alone.
  if (!std::isfinite(amount)) return "";
  const bool negative = amount < 0;
  const double value = std::fabs(amount);
  const bool fractional = std::trunc(value) != value;
  // The shortest decimal text of the amount, rounded as decimals are: half
  // away from zero, so 1.005 shows 1.01.
  char buffer[400];
  // In fixed notation the largest double needs 309 digits and the smallest ones about 326
  // characters, so 400 is enough.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  const std::string text(buffer, result.ptr);
  const size_t dot = text.find('.');
  std::string whole = text.substr(0, dot);
  std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
  if (!fractional) {
    // 5 becomes 05 and 0 becomes 00; 1234 is long enough and becomes 1,234.
    if (whole.size() < 2) whole.insert(0, 2 - whole.size(), '0');
    return (negative ? "-" : "") + Grouped(whole);
  }
  // At least three digits, so that the two shown and the one that decides the rounding exist: the
  // fraction of 1.5 becomes 500.
  fraction.resize(std::max<size_t>(fraction.size(), 3), '0');
  std::string digits = whole + fraction.substr(0, 2);
  // The whole part and the two decimals are rounded as one number, so the carry crosses the point:
  // 9.999 gives 999, then 1000, shown as 10.00.
  if (fraction[2] >= '5') Increment(digits);
  whole = digits.substr(0, digits.size() - 2);
  return (negative ? "-" : "") + Grouped(whole) + "." + digits.substr(digits.size() - 2);
}

std::string IAPUtils::FormatPrice(double amount, const std::string& code) {
  return GetCurrencySymbol(code) + FormatAmount(amount);
}
