#pragma once

#include "foundation/data/data_manager.h"
#include "foundation/json/json_utils.h"
#include "platform/services/fake_services.h"
#include "screens/downloads/download_define.h"
#include "screens/downloads/model_download.h"

namespace testing_support {

// The remote content list is the one installed (version 5), so a player who
// has played before goes from the start screen straight to the map.
inline void ContentListUpToDate(services::FakeServices& fakes) {
  DataManager::Get()->download.SetInt(DownloadDefine::RemoteKey, 5);
  ModelDownload descriptor;
  descriptor.file_key = DownloadDefine::RemoteKey;
  descriptor.file_name = "remote_list.json";
  descriptor.path_download = "http://127.0.0.1:9/unused";
  descriptor.path_save = "remote_config";
  descriptor.version = 5;
  fakes.analytics->SetActiveValue(DownloadDefine::RemoteValueName, JsonUtils::SerializeObject(descriptor));
}

}  // namespace testing_support
