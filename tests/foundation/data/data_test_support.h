#pragma once

#include <map>
#include <set>
#include <string>
#include <variant>

#include "foundation/data/data_sync_utils_change_log.h"
#include "platform/json/record.h"
#include "platform/preferences/memory_preference_store.h"
#include "platform/preferences/preferences.h"
#include "support/engine_fixture.h"

namespace data_test {

// Counts the writes per key, and fails the writes of chosen keys.
class RecordingStore : public engine::MemoryPreferenceStore {
 public:
  void Set(std::string_view key, engine::PreferenceValue value) override {
    if (failing.count(std::string(key))) throw engine::PreferenceStoreError("disk full");
    ++writes[std::string(key)];
    MemoryPreferenceStore::Set(key, std::move(value));
  }
  // A set of changes fails whole when it writes a failing key.
  void Commit(const engine::PreferenceChanges& changes) override {
    for (const auto& write : changes.writes)
      if (failing.count(write.first)) throw engine::PreferenceStoreError("disk full");
    for (const auto& write : changes.writes) ++writes[write.first];
    MemoryPreferenceStore::Commit(changes);
  }
  std::map<std::string, int> writes;
  std::set<std::string> failing;
};

// An engine per test with an empty recording store and an empty change log.
class DataTest : public testing_support::EngineTest {
 protected:
  DataTest() { FreshStore(); }

  void FreshStore() {
    auto s = std::make_unique<RecordingStore>();
    store_ = s.get();
    engine::Preferences::Use(std::move(s));
    DataSyncUtils::ClearSyncDatas();
  }
  RecordingStore& store() { return *store_; }
  // The stored text under `key`, or "(none)".
  std::string Stored(const std::string& key) {
    return store_->HasKey(key) ? store_->GetString(key) : std::string("(none)");
  }
  // Every stored value as key=value lines in key order, texts quoted.
  std::string StoreDump() {
    std::string out;
    for (const auto& [key, value] : store_->values()) {
      out += key + "=";
      if (auto* i = std::get_if<int32_t>(&value)) out += "int " + std::to_string(*i);
      if (auto* f = std::get_if<float>(&value)) out += "float " + json::FormatFloat(*f);
      if (auto* t = std::get_if<std::string>(&value)) out += "text " + *t;
      out += "\n";
    }
    return out;
  }
  // Every category of the change log as name=record, in log order.
  static std::string LogText() {
    std::string out;
    for (const auto& [category, record] : DataSyncUtils::dictDataSync()) {
      if (!out.empty()) out += ' ';
      out += category + "=" + json::ToText(record);
    }
    return out;
  }

 private:
  RecordingStore* store_ = nullptr;
};

}  // namespace data_test
