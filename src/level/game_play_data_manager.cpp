/*
 * Loads the general tuning and the current hotel's levels, then hands out one prepared level at a
 * time. GetGeneralData comes first, since the level file is checked against its record;
 * ParseLevelData then fills the cache for the hotel, and GetLevelData copies a level out of it, or
 * lets CreatLevelReplay build one from an authored level. Both publish the matching timing in
 * timeConfig next to the copy they return.
 */
#include "level/game_play_data_manager.h"

#include <stdexcept>
#include <string>

#include "foundation/hotels/hotel_data_manager.h"
#include "foundation/json/json_utils.h"
#include "foundation/tables/gameplay_define.h"
#include "foundation/tables/table_manager.h"
#include "foundation/utils/log_manager.h"
#include "level/api_manager_downloads.h"
#include "level/data/level_data_check.h"
#include "level/data/level_replay.h"
#include "level/game_play_manager.h"
#include "level/gameplay_data_file.h"
#include "platform/resources/paths.h"

namespace GamePlay {

namespace {

using LevelFile = std::map<int, LevelData>;

// Raises on a file without levels or with a failed check, so one bad record rejects the whole
// file.
LevelFile ReadLevelFile(const std::string& text) {
  std::optional<LevelFile> levels = JsonUtils::DeserializeObject<LevelFile>(text);
  if (!levels) throw std::runtime_error("the file holds no levels");
  const std::vector<std::string> problems = CheckLevelFile(*levels, *GamePlayDataManager::generalData);
  // Three problems read as the first one followed by "(and 2 more)".
  if (!problems.empty())
    throw std::runtime_error(problems.front() +
                             (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : ""));
  return std::move(*levels);
}

// The timing set the level names; a new record when there is none.
TimeConfig TimingOf(const LevelData& level) {
  const auto& sets = GamePlayDataManager::generalData->configType;
  auto it = sets.find(level.time_config);
  return it == sets.end() ? TimeConfig{} : it->second;
}

std::string HotelText(int hotel) { return "hotel " + std::to_string(hotel); }

}  // namespace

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

bool GamePlayDataManager::ParseLevelData() {
  const int hotel = GamePlayManager::currentHotel.get();
  // Recorded before the read, so it names the hotel even when loading fails.
  parsedHotel = hotel;
  const std::string folder = std::string(GameplayDefine::PathFileRestaurant) + std::to_string(hotel);
  try {
    allLevelData = ReadGameplayDataFile<LevelFile>(
        "DataFile of " + HotelText(hotel), APIManager::CheckHotelIsDownloaded(hotel),
        engine::Paths::PersistentDataPath() / folder / "DataFile.json", folder + "/DataFile", &ReadLevelFile);
    return true;
  } catch (const std::exception& e) {
    // A read that raises leaves the map unassigned, so without this the previous hotel's levels
    // would remain under the new hotel's number.
    allLevelData.clear();
    LogManager::LogError(std::string("ParseLevelData: ") + e.what() + "; " + HotelText(hotel) + " has no levels");
    return false;
  }
}

std::optional<LevelData> GamePlayDataManager::GetLevelData(int level) {
  // Reset first, so a level that is not found leaves no timing of the previous one behind.
  timeConfig = TimeConfig{};
  const int hotel = GamePlayManager::currentHotel.get();
  if (level > HotelDataManager::GetTotalLevel(hotel)) return CreatLevelReplay(level);
  auto it = allLevelData.find(level);
  if (it == allLevelData.end()) {
    LogManager::LogError("GetLevelData: " + HotelText(hotel) + " has no level " + std::to_string(level));
    return std::nullopt;
  }
  timeConfig = TimingOf(it->second);
  // A clone keeps the cache apart from whatever the caller changes in its record.
  return it->second.Clone();
}

std::optional<LevelData> GamePlayDataManager::CreatLevelReplay(int level) {
  const int hotel = GamePlayManager::currentHotel.get();
  const std::string what = "CreatLevelReplay: " + HotelText(hotel) + " level " + std::to_string(level) + ": ";
  const std::shared_ptr<TableReplay> table = TableManager::Instance()->tableReplay;
  // Hotel 1 has the first row; the other hotels share the second.
  const size_t rowIndex = hotel == 1 ? 0 : 1;
  if (!table || rowIndex >= table->datas.size()) {
    LogManager::LogError(what + "the replay table has no row for the hotel");
    return std::nullopt;
  }
  const ReplayLevelData& row = table->datas[rowIndex];
  const std::optional<int> source =
      ReplaySourceLevel(level, HotelDataManager::GetTotalLevel(hotel), row.startLevelData);
  // No source level is treated like a missing one: both end at the log line below.
  auto it = source ? allLevelData.find(*source) : allLevelData.end();
  if (it == allLevelData.end()) {
    LogManager::LogError(what + "no authored level to replay");
    return std::nullopt;
  }
  LevelData copy = it->second.Clone();
  // A copy of its own: the stage must not reach the shared timing sets.
  TimeConfig timing = TimingOf(copy);
  // Without a stage for this level the authored copy is replayed with its own timing.
  if (const StageReplayData* stage = FindReplayStage(row, level)) ApplyReplayStage(*stage, copy, timing);
  timeConfig = timing;
  return copy;
}

}  // namespace GamePlay
