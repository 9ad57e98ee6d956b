#pragma once

#include <memory>

#include "game_server.h"
#include "game_server_http.h"
#include "online/api/api_constants.h"
#include "platform/services/services.h"
#include "support/temp_dir.h"

namespace online_test {

// The stand-in game server on a free loopback port, in this process, with
// its own SQLite file; the game's requests go to it over HTTP.
class LocalGameServer {
 public:
  explicit LocalGameServer(game_server::ServerOptions options = {})
      : server_(dir_.path() / "game_server.db", options), http_(server_, "127.0.0.1", 0) {}

  // The current run sends its requests here, over the HTTP client.
  void Use() const {
    services::SetFormPost(std::make_shared<services::HttpFormPostTransport>());
    *APIConstants::API_URL = http_.BaseUrl();
  }
  game_server::GameServer& server() { return server_; }
  game_server::HttpFront& http() { return http_; }

 private:
  testing_support::TempDir dir_;
  game_server::GameServer server_;
  game_server::HttpFront http_;
};

}  // namespace online_test
