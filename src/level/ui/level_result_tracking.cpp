/*
 * Builds the parameters of a level's result and sends them as two events. LevelResultParams
 * gathers the goals from the level's record, the counters from its caller and the booster data
 * from shared level state, so it has to run before that state is reset.
 */
#include "level/ui/level_result_tracking.h"

#include "level/game_play_manager.h"
#include "level/game_support.h"
#include "online/analytics/game_analytics.h"

namespace GamePlay {

AnalyticsParams LevelResultParams(GameAnalytics::LevelEnd end, int coins, const LevelData& earned) {
  // Stands in when there is no level, so the goals are reported from a default record instead of
  // through a null pointer.
  static const LevelData none;
  const GamePlayManager* level = GamePlayManager::Instance();
  const LevelData& record = level ? level->currentLevelData : none;
  GameAnalytics::LevelResultValues v;
  v.goalCoin = record.gold;
  v.goalLike = record.likes;
  v.goalKey = record.keys;
  v.goalSmile = record.smiles;
  v.goalMatchKey = record.match_keys;
  v.noTrash = record.no_trash;
  v.noBanished = record.no_banished;
  v.noExpire = record.no_expire;
  v.coins = coins;
  v.like = earned.likes;
  v.smile = earned.smiles;
  v.matchKey = earned.match_keys;
  v.key = earned.keys;
  v.secondChancesBought = GameSupport::countUsingNSC.get();
  v.rocketsUsed = GameSupport::countUsingMusicShow.get();
  v.geniesUsed = GameSupport::countUsingMagicWand.get();
  const UsingBoostData& boosters = GamePlayManager::boostData.get();
  v.doubleIncome = boosters.doubleIncome;
  v.superStaff = boosters.superStaff;
  v.superMachines = boosters.superMachines;
  return GameAnalytics::LevelResultParams(v, end, EnumName(GamePlayManager::previousState.get()));
}

void SendLevelResult(const std::string& code, const std::string& eventName, AnalyticsParams params) {
  // The coded event gets its own copy through a mutable pointer, so changes made to it there
  // cannot reach the plain event.
  AnalyticsParams coded = params;
  GameAnalytics::TrackEventGamePlay(code, &coded);
  GameAnalytics::TrackEventGamePlayOld(eventName, &params);
}

}  // namespace GamePlay
