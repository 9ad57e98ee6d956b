#pragma once

#include <optional>
#include <string>

#include "platform/json/record.h"

// The state of one upgradable item of a hotel. Stored as an object; sent to
// the server as the array [id, level, time_dv, claim_dv, w_ad].
struct UpgradeModel {
  int id = 0;
  int level = 0;                       // 1 = never upgraded
  std::optional<std::string> time_dv;  // delivery moment (stored date-time form), or nothing
  int claim_dv = 0;                    // 1 = delivery claimed
  int w_ad = 0;                        // videos watched for the current delivery

  JSON_FIELDS_BEGIN(UpgradeModel)
  JSON_FIELD(id)
  JSON_FIELD(level)
  JSON_FIELD(time_dv)
  JSON_FIELD(claim_dv)
  JSON_FIELD(w_ad)
  JSON_FIELDS_END
};

// An upgrade record as it was at one moment, written as the server's array.
struct UpgradeSnapshot {
  UpgradeModel model;
};

namespace json {
template <>
struct Converter<UpgradeSnapshot> {
  static void Write(Writer& w, const UpgradeSnapshot& s) {
    w.BeginArray();
    w.Element();
    w.Int(s.model.id);
    w.Element();
    w.Int(s.model.level);
    w.Element();
    WriteValue(w, s.model.time_dv);
    w.Element();
    w.Int(s.model.claim_dv);
    w.Element();
    w.Int(s.model.w_ad);
    w.EndArray();
  }
};
}  // namespace json
