/*
 * Holds the current run's source behind a getter and a setter; the getter returns a copy, which
 * outlives a later replacement.
 */
#include "platform/remote_config/remote_config_values.h"

#include "platform/engine/run_static.h"

namespace services {

namespace {
engine::RunStatic<std::shared_ptr<IRemoteConfigValues>> source;
}  // namespace

std::shared_ptr<IRemoteConfigValues> RemoteConfigValues() { return source.get(); }
void SetRemoteConfigValues(std::shared_ptr<IRemoteConfigValues> value) { source.get() = std::move(value); }

}  // namespace services
