#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/http_client.h"

// One file fetched by a streamed GET. The HTTP client's worker writes the
// body to a temporary file beside the target ("<target>.download"), so the
// frame rate never holds it in memory. The temporary file replaces the
// target only when the whole reply arrived with a 2xx status, is not an
// HTML page (unless the target is one) and passes the caller's check, so a
// failed or wrong reply never destroys the copy already there. Two downloads
// never write one target at once: the second fails at its start.
// Destroying the object aborts the transfer and removes the temporary file;
// no callback runs after that.
class FileDownload {
 public:
  struct Callbacks {
    std::function<void(uint64_t downloaded, int64_t length)> onProgress;  // length -1: unknown
    std::function<void()> onDone;
    std::function<void(const std::string& error)> onError;
    // Why the downloaded file (at the path given) is not what was asked
    // for; empty when it is. None: any file serves.
    std::function<std::string(const std::filesystem::path& file)> check = nullptr;
  };

  FileDownload(std::string url, std::filesystem::path target, Callbacks callbacks);
  ~FileDownload();
  FileDownload(const FileDownload&) = delete;
  FileDownload& operator=(const FileDownload&) = delete;

  // Starts the transfer. Every outcome arrives in a later frame (a target
  // already being downloaded fails at the next one). The callbacks may
  // destroy this object.
  void Start();
  bool running() const { return running_; }
  const std::filesystem::path& target() const { return target_; }
  const std::string& url() const { return url_; }

 private:
  void OnDone(const net::HttpResponse& response);
  void Fail(const std::string& error);
  void Release();

  std::string url_;
  std::filesystem::path target_;
  std::filesystem::path temp_;
  Callbacks callbacks_;
  std::unique_ptr<net::HttpRequest> request_;
  bool running_ = false;
  bool claimed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
