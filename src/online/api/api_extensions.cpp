/*
 * Posts a form to the game server from a routine on a host component and hands the outcome to
 * callbacks. Both overloads and APIHandler::SendPost end in IESendPostAPI, which builds the
 * address, polls once a frame for the reply, then either parses it and runs onSuccess or runs
 * onFailed.
 */
#include "online/api/api_extensions.h"

#include <optional>

#include "foundation/utils/debug_utils.h"
#include "foundation/utils/log_manager.h"
#include "online/api/api_constants.h"
#include "platform/core/format.h"
#include "platform/services/services.h"

namespace APIExtensions {

void SendPostAPI(engine::Component* host, const std::string& protocol, const net::UrlEncodedForm& form,
                 OnSuccess onSuccess, OnFailed onFailed) {
  // Without a host the request is dropped and neither callback runs.
  if (!host) return;
  host->StartCoroutine(IESendPostAPI(protocol, form, std::move(onSuccess), std::move(onFailed)));
}

void SendPostAPI(engine::Component* host, const APIBase& request, OnSuccess onSuccess, OnFailed onFailed) {
  SendPostAPI(host, request._protocol(), request.GetPostData(), std::move(onSuccess), std::move(onFailed));
}

// Parameters are taken by value because the routine stays suspended across frames, when the
// caller's own objects may be gone.
engine::Routine IESendPostAPI(std::string protocol, net::UrlEncodedForm form, OnSuccess onSuccess, OnFailed onFailed) {
  const std::string url =
      protocol.empty() ? *APIConstants::API_URL : engine::Format("{0}/{1}", *APIConstants::API_URL, protocol);
  DebugUtils::LogErrorFormat("api protocol {0} | data {1}", url, form.Describe("token"));
  // Shared with the callback so the slot lives as long as either side needs it; empty means no
  // reply yet, which differs from a reply that reports failure.
  auto reply = std::make_shared<std::optional<services::FormPostReply>>();
  // Destroying the routine (its host went away) cancels the POST.
  std::unique_ptr<services::PendingFormPost> pending = services::FormPost()->Post(
      url, form.Encode(), *APIConstants::DEFAULT_TIME_OUT, [reply](const services::FormPostReply& r) { *reply = r; });
  while (!reply->has_value()) co_await engine::NextFrame{};
  pending.reset();
  const services::FormPostReply& r = **reply;
  if (r.completed && r.error.empty() && !r.body.empty() && r.statusCode == 200) {
    DebugUtils::LogErrorFormat("protocol result {0} : {1}", protocol, r.body);
    try {
      // Malformed JSON does not throw here: Parse logs it and leaves status empty, so onSuccess
      // still runs and has to test IsSucessRequest.
      std::shared_ptr<APIResultBase> result = APIResultBase::_Parse(r.body, protocol);
      if (onSuccess) onSuccess(std::move(result));
    } catch (const std::exception& e) {
      LogManager::LogErrorFormat("IESendAPI {0} Exception : {1}", protocol, e.what());
    }
  } else {
    DebugUtils::LogErrorFormat("IESendAPI onFailed responseCode {0} error {1}", r.statusCode, r.error);
    if (onFailed) onFailed(r.statusCode, r.error);
  }
}

}  // namespace APIExtensions

void APIHandler::SendPost(const APIBase& request, APIExtensions::OnSuccess onSuccess,
                          APIExtensions::OnFailed onFailed) {
  APIExtensions::SendPostAPI(this, request, std::move(onSuccess), std::move(onFailed));
}
