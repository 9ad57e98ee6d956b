/*
 * Runs a scene switch as coroutines that start an asynchronous load with activation held, poll it
 * once a frame until progress reaches 0.9, then let the loading popup's bar or a timed count play
 * out. Both ways end in Release, which lets the scene activate and has OnLoadSceneDone clear the
 * shared state. The pointer in loadingScene identifies the current switch: delayed callbacks carry
 * their own copy and act only while the two still match.
 */
#include "screens/scenes/game_scene_manager.h"

#include "foundation/utils/log_manager.h"
#include "platform/engine/engine.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/scenes/loading_controller.h"
#include "screens/ui_utils/ui_utils_helpers.h"

// A null operation counts as not ready, so the waiting coroutines keep polling until a load
// exists. Progress of 0.8 gives false, 0.9 gives true.
bool GameSceneManager::Ready(const Operation& operation) { return operation && operation->progress() >= 0.9f; }

GameSceneManager::Operation GameSceneManager::StartLoad(const std::string& sceneName) {
  LogManager::Log("LoadScene " + sceneName);
  Operation operation = engine::Engine::Get().LoadSceneAsync(sceneName);
  // The hold is set before the operation is handed out, so the scene cannot activate before
  // Release. A null operation is passed on, and the routines stop on it.
  if (operation) operation->allowSceneActivation = false;
  return operation;
}

// A repeated release of the same operation does nothing: the first one has reset loadingScene
// through OnLoadSceneDone, so the pointers no longer match and the done action runs once.
void GameSceneManager::Release(const Operation& operation) {
  if (!operation || operation != loadingScene) return;
  operation->allowSceneActivation = true;
  OnLoadSceneDone();
}

void GameSceneManager::OnLoadSceneDone() {
  // The switch is over: nothing of it may act on a later load, and the done
  // action may already start the next switch.
  loadingScene.reset();
  // The action is moved to a local before it runs. If it starts another load, the callbacks that
  // load stores must not be wiped by this cleanup.
  std::function<void()> done = std::move(loadSceneDoneCallBack);
  loadSceneDoneCallBack = nullptr;
  onProgressCallBack = nullptr;
  engine::Ref<LoadingController> popup = loadingController;
  loadingController.reset();
  if (done) done();
  if (LoadingController* controller = popup.get()) controller->Release();
}

LoadingController* GameSceneManager::InitLoadingScene() {
  LoadingController* controller = nullptr;
  // The lambda writes to a local by reference, so it has to run before OpenPopup returns. A popup
  // of another type leaves the result null.
  PopupManager::Instance()->OpenPopup(
      UIConstants::UILoading, [&controller](UIPopup* popup) { controller = dynamic_cast<LoadingController*>(popup); });
  return controller;
}

void GameSceneManager::LoadScene(const std::string& sceneName, bool allowSceneActivation,
                                 std::function<void()> doneCallBack) {
  loadingController = InitLoadingScene();
  loadSceneDoneCallBack = std::move(doneCallBack);
  StartCoroutine(LoadSceneRoutine(sceneName, allowSceneActivation));
}

engine::Routine GameSceneManager::LoadSceneRoutine(std::string sceneName, bool allowSceneActivation) {
  loadingScene = StartLoad(sceneName);
  // This copy stays with the load this routine started, even if a newer load replaces loadingScene
  // while it waits.
  Operation operation = loadingScene;
  if (!operation) co_return;
  while (operation->progress() < 0.9f) {
    if (LoadingController* popup = loadingController.get()) popup->OnProgress(operation->progress());
    co_await engine::NextFrame{};
  }
  LoadingController* popup = loadingController.get();
  if (!popup) {
    // The popup is what releases the scene; without it the switch would never end.
    LogManager::LogError("LoadScene " + sceneName + ": no loading popup");
    if (allowSceneActivation) Release(operation);
    co_return;
  }
  engine::Ref<GameSceneManager> self(this);
  // The bar fills even when activation is not allowed; the scene then stays held, and ActiveScene
  // calls SwitchScene again to release it.
  popup->SwitchScene([self, operation, allowSceneActivation] {
    if (!allowSceneActivation) return;
    if (GameSceneManager* manager = self.get()) manager->Release(operation);
  });
}

void GameSceneManager::ActiveScene() { StartCoroutine(ActiveSceneRoutine()); }

engine::Routine GameSceneManager::ActiveSceneRoutine() {
  while (!Ready(loadingScene)) co_await engine::NextFrame{};
  Operation operation = loadingScene;
  LoadingController* popup = loadingController.get();
  if (!popup) {
    Release(operation);
    co_return;
  }
  engine::Ref<GameSceneManager> self(this);
  popup->SwitchScene([self, operation] {
    if (GameSceneManager* manager = self.get()) manager->Release(operation);
  });
}

void GameSceneManager::LoadSceneCustom(const std::string& sceneName, bool allowSceneActivation,
                                       std::function<void(float)> onProgress, std::function<void()> doneCallBack) {
  loadSceneDoneCallBack = std::move(doneCallBack);
  onProgressCallBack = std::move(onProgress);
  StartCoroutine(LoadSceneCustomRoutine(sceneName, allowSceneActivation));
}

engine::Routine GameSceneManager::LoadSceneCustomRoutine(std::string sceneName, bool allowSceneActivation) {
  loadingScene = StartLoad(sceneName);
  Operation operation = loadingScene;
  if (!operation) co_return;
  while (operation->progress() < 0.9f) co_await engine::NextFrame{};
  // Without permission the routine ends with loadingScene still set, which is what
  // ActiveSceneCustom finds later.
  if (allowSceneActivation) CountToRelease(operation);
}

void GameSceneManager::ActiveSceneCustom() { StartCoroutine(ActiveSceneCustomRoutine()); }

engine::Routine GameSceneManager::ActiveSceneCustomRoutine() {
  while (!Ready(loadingScene)) co_await engine::NextFrame{};
  CountToRelease(loadingScene);
}

void GameSceneManager::CountToRelease(Operation operation) {
  engine::Ref<GameSceneManager> self(this);
  UIUtils::CountFloatValue(
      0, 1, 1.5,
      [self, operation](float value) {
        GameSceneManager* manager = self.get();
        // A count left over from an earlier load must not feed the progress action of a newer one,
        // hence the comparison on every value.
        if (manager && manager->loadingScene == operation && manager->onProgressCallBack)
          manager->onProgressCallBack(value);
      },
      [self, operation] {
        if (GameSceneManager* manager = self.get()) manager->Release(operation);
      });
}
