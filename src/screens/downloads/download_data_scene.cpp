/*
 * Keeps a static reference to the live start screen and shows its progress group.
 */
#include "screens/downloads/download_data_scene.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(DownloadDataScene);

void DownloadDataScene::Awake() { Instance = this; }

void DownloadDataScene::OnDestroy() {
  // An old screen destroyed late must not clear its successor.
  if (Instance.get() == this) Instance.reset();
}

void DownloadDataScene::ShowProcess() {
  if (engine::Object* group = groupProcess.get()) group->SetActive(true);
}
