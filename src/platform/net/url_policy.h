#pragma once

#include <string>
#include <string_view>

namespace net {

// Remote content comes only over https; plain http is allowed to loopback
// addresses (127.0.0.0/8, ::1, "localhost"), where the local content server
// and the tests' servers listen. False for anything that is no such address;
// `reason` then says why (without the address's path or query).
bool IsAllowedUrl(std::string_view url, std::string* reason = nullptr);

// The host names a loopback address.
bool IsLoopbackHost(std::string_view host);

}  // namespace net
