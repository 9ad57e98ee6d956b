#pragma once

#include <string>

// The envelope of every game-server reply; "status" "0" means success.
// The server client completes the reply records.
class APIResultBase {
 public:
  virtual ~APIResultBase() = default;

  std::string status;
  std::string msg;

  bool IsSucessRequest() const { return !status.empty() && status == "0"; }
};
