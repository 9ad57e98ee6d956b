/*
 * Carries the start-up from its one entry to the next scene, and starts the download batches for
 * other code. On later runs control first passes to the content check, whose finish action leads
 * back to InitData; the first run goes there directly. The start-up calls then run one after
 * another, each behind a guard that turns an exception into a log line. A batch is a trigger
 * component under this object that receives the queue and the caller's actions.
 */
#include "screens/downloads/download_data.h"

#include <exception>

#include "foundation/data/preferences_manager.h"
#include "foundation/game/game_manager.h"
#include "foundation/tables/table_manager.h"
#include "foundation/utils/log_manager.h"
#include "level/api_manager_level_entry.h"
#include "level/game_play_data_manager.h"
#include "level/game_support.h"
#include "online/api/api_server_manager.h"
#include "platform/core/log.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "screens/bundles/content_bundle_loader.h"
#include "screens/downloads/bundle_game_play_manager.h"
#include "screens/downloads/download_data_scene.h"
#include "screens/downloads/download_define.h"
#include "screens/scenes/game_scene_manager.h"
#include "screens/scenes/scene_name.h"

ENGINE_REGISTER_COMPONENT(DownloadData);
ENGINE_REGISTER_COMPONENT(DownloadTrigger);

namespace {

// Looks the screen up at each call, because the start scene can vanish while the map loads;
// progress is then dropped. The cast cuts the fraction: 0.456 shows "Loading 45%".
void ShowMapProgress(float progress) {
  DownloadDataScene* scene = DownloadDataScene::Instance.get();
  if (!scene) return;
  if (engine::Text* label = scene->txtPercent.get())
    label->text = "Loading " + std::to_string(static_cast<int>(progress * 100)) + "%";
  if (engine::Image* bar = scene->imgProcess.get()) bar->set_fillAmount(progress);
}

}  // namespace

void DownloadData::OnEnable() { LogManager::Log("key download " + PreferencesManager::GetString("dl_i")); }

void DownloadData::OnCheckDownloadResource() {
  // Raised before the test, so ignored calls are counted too and the first one sees 1.
  if (++checkCalls > 1) {
    engine::Log::Warning("OnCheckDownloadResource call " + std::to_string(checkCalls) +
                         " ignored: the start-up runs once per run");
    return;
  }
  if (GamePlay::GameSupport::IsFirstTimePlay()) {
    LogManager::Log("OnCheckDownloadResource: first run, no content check");
    StartCoroutine(InitData());
    return;
  }
  LogManager::Log("OnCheckDownloadResource: content check");
  // The check can end after this object is gone; the reference then reads as null and the action
  // does nothing, where a plain `this` would dangle.
  engine::Ref<DownloadData> self(this);
  DownloadDefine::GetRemoteData([self] {
    if (DownloadData* data = self.get()) data->SetupDataToStartGame();
  });
}

void DownloadData::SetupDataToStartGame() { StartCoroutine(InitData()); }

engine::Routine DownloadData::InitData() {
  co_await engine::WaitForSeconds{1};
  RunStartUpCalls();
}

// The name is logged before the call, so the log ends with the step that was running if the
// program stops inside it. The result leaves it to the caller whether a failure is fatal.
bool DownloadData::RunCall(const std::string& name, const std::function<void()>& call) {
  LogManager::Log("InitData: " + name);
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    LogManager::LogError("InitData: " + name + " failed: " + e.what());
    return false;
  }
}

void DownloadData::RunStartUpCalls() {
  // The tables come first: the preload and the content updates read them.
  if (!RunCall("TableManager::Init", [] { TableManager::Instance()->Init(); })) return ShowStartUpFailed();
  // The results of these five calls are dropped: a failed login or preload is logged and the game
  // still moves on to the next scene.
  RunCall("GamePlayDataManager::GetGeneralData", [] { GamePlay::GamePlayDataManager::GetGeneralData(); });
  RunCall("GameManager::Init", [] { GameManager::Instance()->Init(); });
  RunCall("ContentBundleLoader::PreloadAssetBundle", [] { ContentBundleLoader::Instance()->PreloadAssetBundle(); });
  RunCall("APIServerManager::DoLogin", [] { APIServerManager::Instance()->DoLogin(); });
  RunCall("BundleGamePlayManager::CheckHasBundleAutoUpdate", [] { BundleGamePlayManager::CheckHasBundleAutoUpdate(); });
  if (!RunCall("LoadNextScene", [this] { LoadNextScene(); })) ShowStartUpFailed();
}

void DownloadData::ShowStartUpFailed() {
  DownloadDataScene* scene = DownloadDataScene::Instance.get();
  if (!scene) return;
  // The progress group may still be hidden when no content was downloaded, so it is shown before
  // the text is set.
  scene->ShowProcess();
  if (engine::Text* label = scene->txtPercent.get()) label->text = StartUpFailedText;
}

void DownloadData::LoadNextScene() {
  if (GamePlay::GameSupport::IsFirstTimePlay()) {
    GamePlay::APIManager::LoadToGameplayFirstTime();
    return;
  }
  if (DownloadDataScene* scene = DownloadDataScene::Instance.get()) scene->ShowProcess();
  GameSceneManager::Instance()->LoadSceneCustom(SCENE_NAME::MAP, true, &ShowMapProgress, nullptr);
}

void DownloadData::DownloadFiles(DownloadQueue listDownload, std::function<void()> onFinish,
                                 std::function<void(float progress)> onProgress, std::function<void()> onError,
                                 bool recordFiles) {
  DownloadTrigger* trigger = CreateTrigger();
  trigger->recordFiles = recordFiles;
  trigger->listFileDown = std::move(listDownload);
  trigger->onProgress = std::move(onProgress);
  trigger->onDownloadError = std::move(onError);
  trigger->onDownloadFinish = std::move(onFinish);
  // Has to come last: an empty queue finishes at once, and the finish action must already be in
  // place by then.
  trigger->OnCallDownload();
}

// Prefers a copy of the scene's prepared object and falls back to a plain one, so the caller gets
// a trigger even when the original is unset or carries no such component.
DownloadTrigger* DownloadData::CreateTrigger() {
  if (engine::Object* original = triggerDownload.get()) {
    if (engine::Object* copy = engine::Instantiate(original, gameObject())) {
      copy->SetActive(true);
      if (auto* trigger = copy->GetComponent<DownloadTrigger>()) return trigger;
      // A copy without the component is of no use and would stay behind as a stray child.
      engine::DestroyImmediate(copy);
    }
  }
  engine::Object* object = engine::NewObject("DownloadTrigger");
  object->SetParent(gameObject());
  object->transform()->set_localPosition({0, 0, 0});
  object->transform()->set_localScale({0, 0, 0});
  return object->AddComponent<DownloadTrigger>();
}
