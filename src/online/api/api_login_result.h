#pragma once

#include "online/api/api_result_base.h"

// The reply of the two login requests (device and social account).
class APILoginResult : public APIResultBase {};
