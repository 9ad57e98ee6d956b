/*
 * Expands numbered placeholders in a single pass over the format string. Inserted arguments are
 * not scanned again, so braces inside them come out unchanged.
 */
#include "platform/core/format.h"

namespace engine {

std::string FormatIndexed(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    // Doubled braces are tested first, so "{{0}}" yields "{0}" rather than an argument.
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = format.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view inner = format.substr(i + 1, close - i - 1);
        bool digits = !inner.empty();
        size_t index = 0;
        for (char d : inner) {
          if (d < '0' || d > '9') {
            digits = false;
            break;
          }
          index = index * 10 + static_cast<size_t>(d - '0');
        }
        // Otherwise only the "{" is copied below, and the scan goes on with the text after it.
        if (digits && index < args.size()) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

}  // namespace engine
