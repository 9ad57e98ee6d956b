#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "game_server.h"

namespace httplib {
class Server;
}

namespace game_server {

// The game server over plain HTTP on a loopback address (the game accepts
// plain http from loopback only): POST /apix/<protocol> with a URL-encoded
// form. Serves on its own thread from construction until Stop.
class HttpFront {
 public:
  // Port 0 takes a free one. `ok()` is false when the address cannot be used.
  HttpFront(GameServer& server, const std::string& host, int port);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  bool ok() const { return port_ > 0; }
  int port() const { return port_; }
  // "http://<host>:<port>/apix", the game's server address.
  std::string BaseUrl() const;
  // Blocks until Stop (the command line's serve).
  void Wait();
  void Stop();

 private:
  GameServer& server_;
  std::string host_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable stopping_;
  bool stop_ = false;
};

}  // namespace game_server
