#include "screens/downloads/download_data.h"

#include "platform/engine/object.h"
#include "platform/engine/transform.h"

void DownloadData::DownloadFiles(DownloadQueue listDownload, std::function<void()> onFinish,
                                 std::function<void(float progress)> onProgress, std::function<void()> onError) {
  DownloadTrigger* trigger = CreateTrigger();
  trigger->listFileDown = std::move(listDownload);
  trigger->onProgress = std::move(onProgress);
  trigger->onDownloadError = std::move(onError);
  trigger->onDownloadFinish = std::move(onFinish);
  trigger->OnCallDownload();
}

DownloadTrigger* DownloadData::CreateTrigger() {
  engine::Object* object = engine::NewObject("DownloadTrigger");
  object->SetParent(gameObject());
  object->transform()->set_localPosition({0, 0, 0});
  object->transform()->set_localScale({0, 0, 0});
  return object->AddComponent<DownloadTrigger>();
}
