#pragma once

#include <string>

#include "support/tool_process.h"

namespace testing_support {

// The built local content server (`tool`) on a free loopback port, ended
// with the object. port() is 0 when it did not start.
class ContentServerProcess {
 public:
  explicit ContentServerProcess(const std::string& tool) : process_({tool, "--port", "0"}) {
    // "serving <root> on http://127.0.0.1:<port>"
    port_ = LoopbackPortIn(process_.NextLine());
  }

  int port() const { return port_; }
  // `url` of the tables' default address (port 8765) moved to this server's port.
  std::string OnPort(const std::string& url) const {
    const std::string from = ":8765/";
    const size_t at = url.find(from);
    return at == std::string::npos
               ? url
               : url.substr(0, at) + ":" + std::to_string(port_) + "/" + url.substr(at + from.size());
  }

 private:
  ToolProcess process_;
  int port_ = 0;
};

}  // namespace testing_support
