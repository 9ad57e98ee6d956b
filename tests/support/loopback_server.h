#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/engine/headless_driver.h"

namespace httplib {
class Server;
}

namespace testing_support {

// What the loopback server answers for one path.
struct Route {
  int status = 200;
  std::string body;
  std::string contentType = "application/octet-stream";
  // Announces the whole body but closes the connection after this many bytes.
  size_t cutAt = std::string::npos;
  // Sends the body without a length (chunked).
  bool unknownLength = false;
  // Waits this long (real seconds) before answering, or until the server stops.
  double delaySeconds = 0;
  // Announces the whole body, sends this many bytes, then sends nothing more
  // until the server stops, keeping the connection open.
  size_t stallAt = std::string::npos;
};

// An HTTP server on 127.0.0.1 and a free port, on its own thread, answering
// the routes set (at any time) and 404 for everything else.
class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void Set(const std::string& path, Route route);
  void Remove(const std::string& path);
  // "http://127.0.0.1:<port>" + path.
  std::string Url(const std::string& path) const;
  int port() const { return port_; }
  int hits(const std::string& path) const;

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stop_ = false;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> hits_;
};

// Runs frames on the virtual clock while real time passes for worker
// threads, until `done` holds or `seconds` of real time have gone by.
bool PumpUntil(engine::HeadlessDriver& driver, const std::function<bool()>& done, double seconds = 20);

}  // namespace testing_support
