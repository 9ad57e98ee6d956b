#pragma once

#include <functional>

#include "foundation/singleton/singleton_persistent.h"
#include "foundation/tables/model_download.h"
#include "platform/engine/routine.h"

// Unpacks downloaded ZIP archives into their folder under the persistent
// data folder.
class ExtractFileUtils : public SingletonPersistent<ExtractFileUtils> {
 public:
  // From the end of the current frame, on the extraction worker (frames go
  // on meanwhile): the archive `path_save`/`file_name` is unpacked into
  // `path_save`, replacing files of the same path; no entry may write the
  // game's own files. The outcome comes on the main thread in a later
  // frame. Success: `onComplete`, then the archive is deleted. A refused or
  // damaged archive changes nothing in the folder, is deleted, logs one line
  // and runs `onError`. Exactly one of the two runs.
  void ExtractFile(const ModelDownload& fileModel, std::function<void()> onComplete, std::function<void()> onError);

 private:
  engine::Routine Extract(ModelDownload fileModel, std::function<void()> onComplete, std::function<void()> onError);
};
