/*
 * Converts between form fields and their URL-encoded text. Encode escapes names and values before
 * joining them with "&" and "=", and Decode splits on those separators before unescaping, so a
 * separator inside a value survives the round trip. Describe skips the escaping, so its text
 * cannot be decoded reliably.
 */
#include "platform/net/url_form.h"

namespace net {

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string UrlEncodedForm::Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // The unsigned type keeps bytes above 127 from turning negative and indexing outside kHex: byte
  // 0xE9 gives 14 and 9, written "%E9".
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string UrlEncodedForm::Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      // "%4a" gives 4 * 16 + 10 = 74, the letter "J". A "%" with fewer than two characters after
      // it falls through and is copied.
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string UrlEncodedForm::Encode() const {
  std::string out;
  for (const auto& [name, value] : fields_) {
    if (!out.empty()) out += '&';
    out += Escape(name) + "=" + Escape(value);
  }
  return out;
}

std::string UrlEncodedForm::Describe(std::string_view hidden) const {
  std::string out;
  for (const auto& [name, value] : fields_) {
    if (!out.empty()) out += '&';
    out += name + "=" + (name == hidden ? std::string() : value);
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> UrlEncodedForm::Decode(std::string_view body) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t start = 0;
  // For "a=1&" the second pass starts at 4, the body's size, and finds an empty part, which is
  // skipped; start then becomes 5 and the loop ends.
  while (start <= body.size() && !body.empty()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view part = body.substr(start, end - start);
    if (!part.empty()) {
      // Only the first "=" splits, so "a=b=c" yields "a" and "b=c"; a part without one becomes a
      // name with an empty value.
      const size_t eq = part.find('=');
      if (eq == std::string_view::npos)
        out.emplace_back(Unescape(part), "");
      else
        out.emplace_back(Unescape(part.substr(0, eq)), Unescape(part.substr(eq + 1)));
    }
    start = end + 1;
  }
  return out;
}

}  // namespace net
