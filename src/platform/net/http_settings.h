#pragma once

namespace net {

// Time-outs of the HTTP client. They are settings: the executable may set
// them, tests shorten them. Read when a request starts.
struct HttpSettings {
  // Seconds to establish the connection (and TLS) before giving up.
  double connectTimeoutSeconds = 15;
  // Seconds without a single byte arriving after which a transfer ends as
  // timed out, also while waiting for the first byte of the reply.
  double stallTimeoutSeconds = 30;
};

void SetHttpSettings(const HttpSettings& settings);
HttpSettings GetHttpSettings();

}  // namespace net
