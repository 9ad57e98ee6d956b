#pragma once

#include <functional>

#include "foundation/singleton/singleton_persistent.h"
#include "screens/downloads/download_trigger.h"

// The coordinator of the start-up in the start scene, and the owner of every
// download batch: batches are children of its object, so they go on across
// scene loads.
class DownloadData : public SingletonPersistent<DownloadData> {
 public:
  // The entry of the start-up (content check, then tables, login and the
  // next scene); the analytics facade calls it once per run. Until the
  // start-up sequence is built it only counts its calls.
  void OnCheckDownloadResource() { ++checkCalls; }
  int checkCalls = 0;

  // Starts one batch over `listDownload` (the caller's queue itself, from
  // which finished files are removed). Without error `onFinish` runs once
  // the queue is empty (at once for an empty one); a failed file runs
  // `onError` and ends the batch, leaving it and the rest unrecorded. Any
  // action may be empty.
  void DownloadFiles(DownloadQueue listDownload, std::function<void()> onFinish,
                     std::function<void(float progress)> onProgress, std::function<void()> onError);
  // A new batch trigger: a child of this object that shows nothing.
  DownloadTrigger* CreateTrigger();
};
