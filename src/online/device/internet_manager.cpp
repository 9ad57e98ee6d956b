#include "online/device/internet_manager.h"

// Until the reachability service exists the device counts as online.
bool InternetManager::HasInternet() const { return true; }
