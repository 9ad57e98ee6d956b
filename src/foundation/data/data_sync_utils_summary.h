#pragma once

#include <string_view>

#include "foundation/data/choose_data_model.h"
#include "platform/json/json.h"

// The two sides of the progress choice.
namespace DataSyncUtils {

// The server copy `allDatas` (as SaveData takes it) and the reply's "data"
// object (`dataResponse`, may be absent) summarised from their own texts
// only: nothing is stored, recorded or cached. The last qualifying hotel of
// the map table is shown. On an error the summary as filled so far.
ChooseDataModel GetServerData(std::string_view allDatas, const json::Value* dataResponse);

// The local progress: the newest unlocked hotel of the map table, its coins
// and level, the gems, this device and the last accepted push.
ChooseDataModel GetLocalData();

}  // namespace DataSyncUtils
