#include "level/game_play_data_manager.h"

#include <stdexcept>

#include "foundation/json/json_utils.h"
#include "level/api_manager_downloads.h"
#include "level/game_play_manager.h"
#include "level/gameplay_data_file.h"
#include "platform/resources/paths.h"

namespace GamePlay {

void GamePlayDataManager::GetGeneralData() {
  const std::filesystem::path downloaded =
      engine::Paths::PersistentDataPath() / "GamePlayData/General" / "GeneralData.json";
  generalData = ReadGameplayDataFile<GeneralData>(
      "GeneralData", APIManager::CheckHasKeyDownloadGeneralData(), downloaded, "GamePlayData/General/GeneralData",
      [](const std::string& text) {
        std::optional<GeneralData> record = JsonUtils::DeserializeObject<GeneralData>(text);
        // "null" reads as no record: the game needs one.
        if (!record) throw std::runtime_error("the file holds no record");
        return std::move(*record);
      });
}

void GamePlayDataManager::ParseLevelData() {
  parsedHotel = GamePlayManager::currentHotel.get();
  ++parseCalls;
}

}  // namespace GamePlay
