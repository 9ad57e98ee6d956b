#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

// The fields of an HTML form in the order they were added, as sent in an
// "application/x-www-form-urlencoded" body.
class UrlEncodedForm {
 public:
  void AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

  // "name=value&..." with every byte outside A-Z a-z 0-9 - . _ ~ written %XX.
  std::string Encode() const;
  // "name=value&..." unencoded, leaving out the value of every field named
  // `hidden` (for traces, which must not carry a credential).
  std::string Describe(std::string_view hidden) const;

  static std::string Escape(std::string_view text);
  // Reads %XX and "+"; a malformed escape is kept as it stands.
  static std::string Unescape(std::string_view text);
  // The fields of an encoded body, in order.
  static std::vector<std::pair<std::string, std::string>> Decode(std::string_view body);

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace net
