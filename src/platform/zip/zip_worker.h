#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/zip/zip_extractor.h"

namespace engine {

class Engine;

// Extractions off the main thread, so a large archive never holds up a
// frame: one worker thread per engine runs them one after another (two
// archives never unpack into a folder at once), and each completion is
// handed to the main thread through the engine's task queue. An engine
// extension: ending the engine cancels the extraction running (its target
// stays as it was), drops those waiting and joins the worker while the
// engine's task queue still exists; their completions never run.
class ZipWorker {
 public:
  explicit ZipWorker(Engine& engine);
  ~ZipWorker();
  ZipWorker(const ZipWorker&) = delete;
  ZipWorker& operator=(const ZipWorker&) = delete;

  // The worker of the current engine (made on first use).
  static ZipWorker& Current();

  // ExtractZip on the worker; `done` runs on the main thread in a later
  // frame. `options.cancel` is the worker's own.
  void Extract(std::filesystem::path archive, std::filesystem::path target, ZipExtractOptions options,
               std::function<void(const ZipExtractResult& result)> done);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine
