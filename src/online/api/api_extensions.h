#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/singleton/singleton_persistent.h"
#include "online/api/api_base.h"
#include "online/api/api_result_base.h"
#include "platform/engine/routine.h"

// Sends game-server requests as routines on a host component: a request
// whose host is destroyed ends silently. `onSuccess` runs for any usable
// body (code 200, not empty), whatever its "status"; `onFailed` (response
// code, error) for everything else. Either may be empty. An error raised
// while parsing or inside `onSuccess` is logged and nothing else runs.
namespace APIExtensions {

using OnSuccess = std::function<void(std::shared_ptr<APIResultBase>)>;
using OnFailed = std::function<void(int64_t responseCode, const std::string& error)>;

void SendPostAPI(engine::Component* host, const std::string& protocol, const net::UrlEncodedForm& form,
                 OnSuccess onSuccess, OnFailed onFailed);
void SendPostAPI(engine::Component* host, const APIBase& request, OnSuccess onSuccess, OnFailed onFailed);

// The routine: posts to API_URL + "/" + protocol (API_URL alone for "")
// with the request time-out read now, then waits for the reply.
engine::Routine IESendPostAPI(std::string protocol, net::UrlEncodedForm form, OnSuccess onSuccess, OnFailed onFailed);

}  // namespace APIExtensions

// The host of requests for callers without a long-lived component (mail,
// developer tools); it survives scene loads.
class APIHandler : public SingletonPersistent<APIHandler> {
 public:
  void SendPost(const APIBase& request, APIExtensions::OnSuccess onSuccess, APIExtensions::OnFailed onFailed);
};
