#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/singleton/singleton_persistent.h"
#include "platform/engine/entity.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"

class LoadingController;

// Every scene switch goes through here: the scene loads asynchronously with
// its activation held, so this manager decides when it becomes active.
// Either the loading popup shows the progress and fills up before the
// release (LoadScene, ActiveScene), or the caller's progress action is fed a
// 1.5 s real-time count once the scene is ready (LoadSceneCustom). One load
// at a time; a finished switch forgets its operation, so a later release
// waits for the next load instead of acting on the old one.
class GameSceneManager : public SingletonPersistent<GameSceneManager> {
 public:
  std::shared_ptr<engine::AsyncOperation> loadingScene;  // the load in progress, or none
  engine::Ref<LoadingController> loadingController;      // the open loading popup, or none
  std::function<void()> loadSceneDoneCallBack;
  std::function<void(float)> onProgressCallBack;

  // Opens the loading popup and loads `sceneName`; with
  // `allowSceneActivation` the scene is released once the popup has filled,
  // else it waits for ActiveScene.
  void LoadScene(const std::string& sceneName, bool allowSceneActivation, std::function<void()> doneCallBack);
  // Releases the held scene once its load is ready (waiting for a load
  // when none is in progress), after the popup has filled.
  void ActiveScene();
  // Loads without the popup; once the scene is ready and activation is
  // allowed, `onProgress` is fed a count from 0 to 1 over 1.5 s of real
  // time, after which the scene is released.
  void LoadSceneCustom(const std::string& sceneName, bool allowSceneActivation, std::function<void(float)> onProgress,
                       std::function<void()> doneCallBack);
  // The popup-free release of a held scene (nothing calls it).
  void ActiveSceneCustom();
  // The end of every switch, in the frame in which activation is released:
  // the done action, then the loading popup closes.
  void OnLoadSceneDone();
  // Opens the loading popup; it exists when this returns.
  LoadingController* InitLoadingScene();

  // The manager when it exists; never creates it.
  static GameSceneManager* Current() { return instance.get(); }

 private:
  using Operation = std::shared_ptr<engine::AsyncOperation>;
  static bool Ready(const Operation& operation);
  // Releases `operation` and ends the switch, unless a newer load took over
  // or the switch already ended.
  void Release(const Operation& operation);
  Operation StartLoad(const std::string& sceneName);

  engine::Routine LoadSceneRoutine(std::string sceneName, bool allowSceneActivation);
  engine::Routine ActiveSceneRoutine();
  engine::Routine LoadSceneCustomRoutine(std::string sceneName, bool allowSceneActivation);
  engine::Routine ActiveSceneCustomRoutine();
  void CountToRelease(Operation operation);
};
