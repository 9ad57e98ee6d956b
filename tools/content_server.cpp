// The local content server: serves the built content server folder (the
// hotels' content archives, their icons and the remote file list) over
// plain HTTP on a loopback address, so that downloads can be seen working on
// this machine. The sample hotel table points at port 8765.
//
//   hotel_content_server [--root DIR] [--host 127.0.0.1] [--port 8765]
//
// --port 0 takes any free port. The first line written names the address.

#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/net/url_policy.h"

namespace fs = std::filesystem;

namespace {

int Usage(const char* message) {
  if (message) std::fprintf(stderr, "hotel_content_server: %s\n", message);
  std::fprintf(stderr, "usage: hotel_content_server [--root DIR] [--host 127.0.0.1] [--port 8765]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path root = HOTEL_CONTENT_SERVER_ROOT;
  std::string host = "127.0.0.1";
  int port = 8765;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return Usage(nullptr), 0;
    if (i + 1 >= argc) return Usage("an option needs a value");
    const char* value = argv[++i];
    if (arg == "--root") {
      root = value;
    } else if (arg == "--host") {
      host = value;
    } else if (arg == "--port") {
      char* end = nullptr;
      const long n = std::strtol(value, &end, 10);
      if (!end || *end || n < 0 || n > 65535) return Usage("the port is a number from 0 to 65535");
      port = static_cast<int>(n);
    } else {
      return Usage("unknown option");
    }
  }
  // Plain HTTP: the game accepts it from loopback only, so nothing else is served.
  if (!net::IsLoopbackHost(host)) return Usage("the host must be a loopback address");
  if (!fs::is_directory(root)) {
    std::fprintf(stderr, "hotel_content_server: %s is no folder (build the target hotel_content_server_files)\n",
                 root.c_str());
    return 1;
  }

  httplib::Server server;
  if (!server.set_mount_point("/", root.string())) return Usage("the root cannot be served");
  server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
    std::printf("%s %s %d\n", request.method.c_str(), request.path.c_str(), response.status);
    std::fflush(stdout);
  });
  const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
  if (bound <= 0) {
    std::fprintf(stderr, "hotel_content_server: cannot listen on %s:%d\n", host.c_str(), port);
    return 1;
  }
  std::printf("serving %s on http://%s:%d\n", root.c_str(), host.c_str(), bound);
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : 1;
}
