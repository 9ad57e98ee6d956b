#pragma once

#include <functional>
#include <string>

#include "foundation/singleton/singleton_persistent.h"
#include "platform/engine/entity.h"
#include "platform/engine/routine.h"
#include "platform/json/record.h"
#include "screens/downloads/download_trigger.h"

// The coordinator of the start-up, placed in the start scene: the content
// check on later runs, then the fixed start-up calls, then the next scene.
// It is also the owner of every download batch: batches are children of its
// object, so they go on across scene loads.
class DownloadData : public SingletonPersistent<DownloadData> {
 public:
  // The object each batch is copied from (it carries a DownloadTrigger);
  // set in the start scene. Without it a batch gets a plain object.
  engine::Ref<engine::Object> triggerDownload;

  JSON_FIELDS_BEGIN(DownloadData)
  JSON_FIELD(triggerDownload)
  JSON_FIELDS_END

  // The calls received; only the first starts the start-up.
  int checkCalls = 0;

  // The entry of the start-up; the analytics facade calls it once per run.
  // Returns at once. A second call is logged and ignored: the start-up
  // runs once per run.
  void OnCheckDownloadResource();
  // The content check's finish action: starts InitData.
  void SetupDataToStartGame();
  // Waits 1 s, then makes the start-up calls in one frame.
  engine::Routine InitData();
  // The start-up calls in their fixed order. Each failure is logged with
  // the call's name; without tables, or when the next scene cannot load,
  // the start screen says so and the sequence stops there.
  void RunStartUpCalls();
  // Leaves the start scene: the first level on the first run, else "Map"
  // with its progress on the start screen.
  void LoadNextScene();

  // Starts one batch over `listDownload` (the caller's queue itself, from
  // which finished files are removed). Without error `onFinish` runs once
  // the queue is empty (at once for an empty one); a failed file runs
  // `onError` and ends the batch, leaving it and the rest unrecorded. Any
  // action may be empty. Without `recordFiles` nothing is recorded (the
  // caller records what it has read).
  void DownloadFiles(DownloadQueue listDownload, std::function<void()> onFinish,
                     std::function<void(float progress)> onProgress, std::function<void()> onError,
                     bool recordFiles = true);
  // A new batch trigger: a child of this object that shows nothing.
  DownloadTrigger* CreateTrigger();

  // What the start screen shows when the start-up cannot go on.
  static constexpr const char* StartUpFailedText = "The game's data cannot be read. Please reinstall the game.";

 protected:
  void OnEnable() override;

 private:
  bool RunCall(const std::string& name, const std::function<void()>& call);
  void ShowStartUpFailed();
};
