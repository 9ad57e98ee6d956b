#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "foundation/data/achievement_model.h"
#include "foundation/data/upgrade_model.h"
#include "platform/json/record.h"

// One value of the change log: a whole number, a decimal number, a text, an
// achievement record (the live record, so an upload sends its state at
// upload time) or an upgrade record as it was when recorded.
using SyncValue = std::variant<int32_t, float, std::string, std::shared_ptr<AchievementModel>, UpgradeSnapshot>;

namespace json {
template <>
struct Converter<SyncValue> {
  static void Write(Writer& w, const SyncValue& v) {
    std::visit([&w](const auto& x) { WriteValue(w, x); }, v);
  }
};
}  // namespace json
