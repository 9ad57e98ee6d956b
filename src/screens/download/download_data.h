#pragma once

#include "foundation/singleton/singleton_persistent.h"

// The coordinator of the start-up in the start scene. Minimal until the
// start-up sequence is built: it only counts the calls of its entry.
class DownloadData : public SingletonPersistent<DownloadData> {
 public:
  // The entry of the start-up (content check, then tables, login and the
  // next scene); the analytics facade calls it once per run.
  void OnCheckDownloadResource() { ++checkCalls; }

  int checkCalls = 0;
};
