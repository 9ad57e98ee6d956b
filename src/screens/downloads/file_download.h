#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/http_client.h"

// One file fetched by a streamed GET. The body goes to a temporary file
// beside the target ("<target>.download"), which replaces the target only
// when the whole reply arrived with a 2xx status, so a failed download never
// destroys the copy already there. Two downloads never write one target at
// once: the second fails at its start. Destroying the object aborts the
// transfer and removes the temporary file; no callback runs after that.
class FileDownload {
 public:
  struct Callbacks {
    std::function<void(uint64_t downloaded, int64_t length)> onProgress;  // length -1: unknown
    std::function<void()> onDone;
    std::function<void(const std::string& error)> onError;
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
  void OnFragment(std::vector<uint8_t> fragment);
  void OnDone(const net::HttpResponse& response);
  void Fail(const std::string& error);
  void Release();

  std::string url_;
  std::filesystem::path target_;
  std::filesystem::path temp_;
  Callbacks callbacks_;
  std::unique_ptr<net::HttpRequest> request_;
  std::ofstream out_;
  bool running_ = false;
  bool claimed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
