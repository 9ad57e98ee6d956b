#include "online/login/data_login_utils.h"

#include "foundation/data/preferences_manager.h"

std::string DataLoginUtils::SyncLastTime() { return PreferencesManager::GetString("SyncLastTime"); }
