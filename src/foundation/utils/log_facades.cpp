/*
 * Forwards each message unchanged to the engine's log, as an error from LogError and as
 * information otherwise.
 */
#include "foundation/utils/debug_utils.h"
#include "foundation/utils/log_manager.h"
#include "platform/core/log.h"

void DebugUtils::Log(std::string_view msg) { engine::Log::Info(msg); }

void LogManager::LogError(std::string_view message) { engine::Log::Error(message); }
void LogManager::Log(std::string_view message) { engine::Log::Info(message); }
