#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A built-in text resource (tables, level files, terms).
struct TextAsset {
  std::string name;  // the last segment of its path
  std::string text;

  // The resource at an exact, case-sensitive path, or nothing when there is
  // none (no log line: the caller says what a missing resource means).
  static std::shared_ptr<const TextAsset> Load(std::string_view path);
};

}  // namespace engine
