#pragma once

#include <map>
#include <memory>
#include <string>

namespace services {

// The text values of the remote configuration, by key. The analytics and
// remote-configuration service answers these; until one is set for the run
// there are no values.
class IRemoteConfigValues {
 public:
  virtual ~IRemoteConfigValues() = default;
  // The active value's text; "" when there is none. May raise an error when
  // the value cannot be read.
  virtual std::string GetValue(const std::string& key) = 0;
};

// The source of the current engine run; none until one is set.
std::shared_ptr<IRemoteConfigValues> RemoteConfigValues();
void SetRemoteConfigValues(std::shared_ptr<IRemoteConfigValues> source);

// A fixed map of values, for tests.
class FakeRemoteConfigValues final : public IRemoteConfigValues {
 public:
  std::map<std::string, std::string> values;
  std::string GetValue(const std::string& key) override {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
  }
};

}  // namespace services
