#pragma once

#include <string>
#include <string_view>

// Names cached files after their web address.
class Md5Utils {
 public:
  // The MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
  static std::string CreateMD5Hash(std::string_view input);
};
