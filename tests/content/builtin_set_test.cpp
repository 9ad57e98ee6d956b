/*
 * Cross-checks the built-in tables against each other after loading them the way the fixture does
 * for each test: tables first, then the encrypted general data. The map table is the hub, since
 * its hotel ids, regions and level counts decide whether rows in the other tables point at
 * something real. Lookups go through the fixture's hotel helpers, and reward lists go through two
 * free functions that treat an absent list as an empty, failing one. Fatal assertions guard values
 * about to be dereferenced, while the rest keep going so that one run reports many broken rows.
 * The final test needs no tables and reads the remote list on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/crypto/encrypt_utils.h"
#include "foundation/json/json_utils.h"
#include "foundation/tables/general_data.h"
#include "foundation/tables/model_download.h"
#include "foundation/tables/table_manager.h"
#include "platform/json/json.h"
#include "platform/resources/resource_provider.h"
#include "support/engine_fixture.h"

// The authored built-in content: it loads as the game loads it, and its
// tables agree with each other, so a broken set never ships.
namespace {

class BuiltInSetTest : public testing_support::EngineTest {
 protected:
  // The general data is stored encrypted, so it is decrypted before parsing. If parsing fails,
  // value() throws and the test fails before its body runs.
  void SetUp() override {
    ASSERT_NO_THROW(TableManager::Instance()->LoadLocalConfig());
    tables = TableManager::Instance();
    const auto text = engine::ResourceProvider::LoadText("GamePlayData/General/GeneralData");
    ASSERT_TRUE(text.has_value());
    general = JsonUtils::DeserializeObject<GeneralData>(EncryptUtils::DecryptStringDefault(*text)).value();
  }

  // Returns the first row with this id, or null for an unknown hotel, which is how other tests
  // detect a dangling reference. The pointer refers into the loaded table and is valid only while
  // that table stays unchanged.
  const MapData* Hotel(int id) const {
    for (const MapData& row : *tables->tableMap->datas)
      if (row.hotel_id == id) return &row;
    return nullptr;
  }
  // Repeated ids collapse in the set, so comparing its size with the row count reveals duplicates.
  std::set<int> HotelIds() const {
    std::set<int> ids;
    for (const MapData& row : *tables->tableMap->datas) ids.insert(row.hotel_id);
    return ids;
  }

  TableManager* tables = nullptr;
  GeneralData general;
};

// The result refers into the argument when a list is present, so the optional must outlive the
// reference; do not pass a temporary.
const std::vector<GameRewardItem>& Rewards(const std::optional<std::vector<GameRewardItem>>& list) {
  // Static because a reference to it is returned; an ordinary local would be destroyed on return.
  static const std::vector<GameRewardItem> none;
  return list ? *list : none;
}

// Rejects an empty list, so a row that lacks rewards fails here too.
void ExpectRewardsUsable(const std::vector<GameRewardItem>& rewards, const std::set<int>& hotels) {
  EXPECT_FALSE(rewards.empty());
  for (const GameRewardItem& r : rewards) {
    EXPECT_GT(r.number, 0);
    EXPECT_LE(static_cast<int>(r.type), static_cast<int>(RewardType::NSC));
    // A coin reward has to carry either -1 or the id of a hotel in the map table. The hotel id of
    // other reward types is not examined.
    if (r.type == RewardType::Coin) {
      EXPECT_TRUE(r.hotel_id == -1 || hotels.count(r.hotel_id)) << r.hotel_id;
    }
  }
}

TEST_F(BuiltInSetTest, HotelsSpanTwoRegionsAndEveryLaterHotelIsDownloadable) {
  const auto& hotels = *tables->tableMap->datas;
  ASSERT_GE(hotels.size(), 3u);
  EXPECT_EQ(hotels.front().hotel_id, 1);
  EXPECT_EQ(hotels.front().region_id, 1);
  std::set<int> regions;
  for (const MapData& h : hotels) {
    regions.insert(h.region_id);
    EXPECT_GT(h.total_level, 0);
  }
  EXPECT_GE(regions.size(), 2u);
  // Ids 1, 2, 2 would give a set of 2 against 3 rows.
  EXPECT_EQ(HotelIds().size(), hotels.size()) << "hotel ids repeat";

  for (const MapData& h : hotels) {
    SCOPED_TRACE("hotel " + std::to_string(h.hotel_id));
    // The first matching row is kept, and later rows for the same hotel are not examined.
    const ModelDownload* row = nullptr;
    for (const ModelDownload& d : tables->tableBundleGamePlay->configs)
      if (d.hotel_id == h.hotel_id && !row) row = &d;
    if (h.hotel_id == 1) {
      // Hotel 1 is built in: a content row would make it wait for a download.
      EXPECT_TRUE(row == nullptr || row->version == 0);
      continue;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_GT(row->version, 0);
    // Hotel 2, for example, must use the key "bundle_hot2".
    EXPECT_EQ(row->file_key, "bundle_hot" + std::to_string(h.hotel_id));
    EXPECT_EQ(row->path_save, "GamePlayData/Hotel");
    EXPECT_EQ(row->is_zip, 1);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // missing address becomes empty text, finds nothing and fails.
    EXPECT_EQ(row->path_download.value_or("").rfind("http://127.0.0.1:", 0), 0u);
  }
  // The reverse direction: a download row must not name a hotel that the map table lacks.
  for (const ModelDownload& d : tables->tableBundleGamePlay->configs) EXPECT_TRUE(HotelIds().count(d.hotel_id));
}

TEST_F(BuiltInSetTest, EveryBoosterTypeHasARowUnlockedInAKnownHotel) {
  // The types are written out as 0 to 5, so a new booster type is covered only when this bound is
  // raised.
  for (int type = 0; type <= 5; ++type) {
    SCOPED_TRACE("booster " + std::to_string(type));
    const BoostData* row = tables->tableBooster->GetBoostData(type);
    ASSERT_NE(row, nullptr);
    const MapData* hotel = Hotel(row->hotelId);
    ASSERT_NE(hotel, nullptr);
    // The booster row repeats the region of its hotel, and the two copies must agree.
    EXPECT_EQ(row->regionId, hotel->region_id);
    EXPECT_GE(row->unlockAtLvl, 1);
    // An unlock level beyond the hotel's last level could not be reached there, so with 40 levels
    // the allowed range is 1 to 40.
    EXPECT_LE(row->unlockAtLvl, hotel->total_level);
    EXPECT_GT(row->cost, 0);
    EXPECT_GT(row->quantity, 0);
    EXPECT_TRUE(row->name && row->des && row->img);
  }
}

TEST_F(BuiltInSetTest, EveryLoseReasonHasASecondChancePack) {
  const SecondChanceConfig& config = *tables->tableSecondChance->datas;
  ASSERT_TRUE(config.unlockData.has_value());
  // Hotel returns null for an id outside the map table, so this proves the unlock rule names a
  // real hotel.
  EXPECT_NE(Hotel(config.unlockData->hotel), nullptr);
  // GamePreviousState: MissKey 2 to NotEnoughMatchKey 11 are the lose reasons.
  for (int reason = 2; reason <= 11; ++reason) {
    SCOPED_TRACE("reason " + std::to_string(reason));
    // The first pack listing the reason is the one examined. One pack may serve several reasons,
    // so the packs need not number ten.
    const ModelSecondChancePack* pack = nullptr;
    for (const auto& p : config.dataPacks)
      if (!pack && std::count(p.reasonLoses.begin(), p.reasonLoses.end(), reason)) pack = &p;
    ASSERT_NE(pack, nullptr);
    ASSERT_FALSE(pack->rewardDatas.empty());
    for (const RewardPackData& offer : pack->rewardDatas) {
      EXPECT_TRUE(offer.contentReward.has_value());
      ExpectRewardsUsable(offer.rewards, HotelIds());
    }
  }
}

// Replay levels follow the authored ones without a gap, and no stage cuts
// a timing set below one second between guests or to no happy phase.
TEST_F(BuiltInSetTest, ReplayStagesCoverEveryLaterLevelAndKeepTimingsPlayable) {
  // Row 0 serves hotel 1 and row 1 serves all other hotels, which is why exactly two rows are
  // required before indexing.
  const auto& rows = tables->tableReplay->datas;
  ASSERT_EQ(rows.size(), 2u);
  for (const MapData& hotel : *tables->tableMap->datas) {
    SCOPED_TRACE("hotel " + std::to_string(hotel.hotel_id));
    const ReplayLevelData& row = rows[hotel.hotel_id == 1 ? 0 : 1];
    EXPECT_GE(row.startLevelData, 1);
    EXPECT_LE(row.startLevelData, hotel.total_level);
    // Holds the first level not yet covered. With 40 authored levels and stages 41 to 60 and 61 to
    // INT_MAX, it goes from 41 to 61 to INT_MAX. A stage may start earlier than this and overlap,
    // but starting later leaves a gap.
    int next = hotel.total_level + 1;
    for (const StageReplayData& stage : row.stageData) {
      EXPECT_LE(stage.levelFrom, next) << "a gap before level " << stage.levelFrom;
      EXPECT_GE(stage.levelTo, stage.levelFrom);
      EXPECT_TRUE(stage.stage >= 1 && stage.stage <= 3);
      // Adding 1 to INT_MAX would overflow a signed int, so an open-ended stage is kept as it is.
      // The maximum stops a stage that ends early from moving the covered range backwards.
      next = std::max(next, stage.levelTo == INT_MAX ? INT_MAX : stage.levelTo + 1);
    }
    EXPECT_EQ(next, INT_MAX) << "levels past the last stage have none";
  }
  // Without this, an empty set of timings would let the loops below pass without checking
  // anything.
  ASSERT_FALSE(general.configType.empty());
  for (const ReplayLevelData& row : rows)
    for (const StageReplayData& stage : row.stageData)
      for (const auto& [name, timing] : general.configType) {
        SCOPED_TRACE(name + " at stage from level " + std::to_string(stage.levelFrom));
        // A minimum of 5 reduced by 4 leaves 1 and passes; reduced by 5 it leaves 0 and fails.
        // Each stage is tried with each timing set, so raising one reduction can break a set that
        // was fine before.
        EXPECT_GE(timing.timeInitCusMin - stage.minusTimeInitCus, 1);
        // Both sides lose the same amount, so this holds exactly when the set's own minimum does
        // not exceed its maximum.
        EXPECT_GE(timing.timeInitCusMax - stage.minusTimeInitCus, timing.timeInitCusMin - stage.minusTimeInitCus);
        // Both order timings are optional and are dereferenced just below.
        ASSERT_TRUE(timing.timeOrderRoom && timing.timeOrderFood);
        EXPECT_GT(timing.timeOrderRoom->timeHappy - stage.minusTimeHappy, 0);
        EXPECT_GT(timing.timeOrderFood->timeHappy - stage.minusTimeHappy, 0);
      }
}

TEST_F(BuiltInSetTest, GeneralDataHasANormalAndAHardTimingSet) {
  for (const char* name : {"normal", "hard"}) {
    SCOPED_TRACE(name);
    // The lookup yields a pointer that is null when the name is missing, so it is asserted before
    // the ranges are compared.
    const TimeConfig* t = general.configType.get(name);
    ASSERT_NE(t, nullptr);
    EXPECT_LE(t->timeInitCusMin, t->timeInitCusMax);
    EXPECT_LE(t->minTimeCallNextOrder, t->maxTimeCallNextOrder);
    EXPECT_LE(t->timeCusSleepMin, t->timeCusSleepMax);
  }
  // All three feature unlock rules must name a hotel from the map table.
  for (const UnlockData& rule : {general.unlockLike, general.unlockSmile, general.unlockMatchKey})
    EXPECT_NE(Hotel(rule.hotel), nullptr);
}

TEST_F(BuiltInSetTest, SevenDailyBonusDaysInOrder) {
  const auto& days = tables->tableDailyBonus->configs;
  ASSERT_EQ(days.size(), 7u);
  for (size_t i = 0; i < days.size(); ++i) {
    SCOPED_TRACE("day " + std::to_string(i + 1));
    // Position decides the day, so index 0 must hold id 1 and index 6 must hold id 7; reordering
    // rows fails even if the ids are complete.
    EXPECT_EQ(days[i].id, static_cast<int>(i) + 1);
    ExpectRewardsUsable(Rewards(days[i].reward), HotelIds());
    EXPECT_TRUE(days[i].icon.has_value());
  }
}

TEST_F(BuiltInSetTest, FixedAchievementsAndOnesForEveryHotel) {
  const auto& rows = *tables->tableAchievement->configs;
  std::set<int> ids;
  // Collects the distinct non-Normal types seen for each hotel, to be counted after the loop.
  std::map<int, std::set<AchievementType>> perHotel;
  for (const AchievementData& a : rows) {
    SCOPED_TRACE("achievement " + std::to_string(a.id));
    // insert reports false in second when the id was already there, so the check and the
    // bookkeeping are one step.
    EXPECT_TRUE(ids.insert(a.id).second) << "id repeats";
    ASSERT_FALSE(a.goals.empty());
    ASSERT_EQ(Rewards(a.rewards).size(), a.goals.size()) << "one reward per step";
    // Goals must not decrease, but equal neighbours are accepted: 10, 10, 20 passes.
    EXPECT_TRUE(std::is_sorted(a.goals.begin(), a.goals.end()));
    ExpectRewardsUsable(Rewards(a.rewards), HotelIds());
    // Normal rows are not tied to a hotel here, so the hotel checks below are skipped for them.
    if (a.type == AchievementType::Normal) continue;
    EXPECT_NE(Hotel(a.hotelId), nullptr);
    perHotel[a.hotelId].insert(a.type);
    if (a.type == AchievementType::CountFood) {
      EXPECT_FALSE(a.triggerFood.empty());
    }
    if (a.type == AchievementType::CountUpgrade) {
      EXPECT_GT(a.maxItemUpgrade, 0);
    }
  }
  for (int id = 1; id <= 8; ++id) EXPECT_TRUE(ids.count(id)) << "fixed achievement " << id;
  // Three distinct types are needed per hotel, so two CountFood rows count once. A hotel with no
  // rows gets an empty set from the index operator and fails with size 0.
  for (int hotel : HotelIds()) EXPECT_EQ(perHotel[hotel].size(), 3u) << "hotel " << hotel;
}

TEST_F(BuiltInSetTest, ShopPacksAndShortfallRowsReferToRealPacks) {
  ASSERT_GE(tables->tableBundleItem->configs.size(), 2u);
  for (const BundleItemData& b : tables->tableBundleItem->configs) {
    SCOPED_TRACE("bundle " + std::to_string(b.id));
    // Bundles may hold any mix of usable rewards, whereas the gem packs below must start with
    // gems.
    ExpectRewardsUsable(Rewards(b.rewards), HotelIds());
    EXPECT_GT(b.price, 0);
    EXPECT_TRUE(b.productId && b.image);
  }
  std::set<int> packs;
  for (const IAPItemData& p : tables->tableIAPItem->configs) {
    SCOPED_TRACE("gem pack " + std::to_string(p.id));
    packs.insert(p.id);
    // Fatal because front() on an empty list is undefined behaviour.
    ASSERT_FALSE(Rewards(p.rewards).empty());
    EXPECT_EQ(Rewards(p.rewards).front().type, RewardType::Gem);
    EXPECT_TRUE(p.productId.has_value());
  }
  ASSERT_GE(packs.size(), 2u);
  // Each shortfall row names packs by id, two to check and two to show, and all four must be among
  // the ids gathered above.
  for (const IAPSmallData& row : tables->tableIAPSmall->configs) {
    EXPECT_TRUE(packs.count(row.check_pack1) && packs.count(row.check_pack2));
    EXPECT_TRUE(packs.count(row.show_pack1) && packs.count(row.show_pack2));
  }
  // Every product the game sells is listed in the product table.
  std::set<std::string> products;
  // Gathers the full product list first, so that bundles, gem packs and the seasonal offer can be
  // looked up in it.
  for (const IAPModel& m : tables->tableIAP->configs) products.insert(m.id.value_or(""));
  for (const auto& b : tables->tableBundleItem->configs) EXPECT_TRUE(products.count(*b.productId)) << *b.productId;
  for (const auto& p : tables->tableIAPItem->configs) EXPECT_TRUE(products.count(*p.productId)) << *p.productId;
  EXPECT_TRUE(products.count(tables->tableEasterDay->product_id.value_or("")));
}

TEST_F(BuiltInSetTest, StarterPacksServeEveryHotelTheConfigurationOffersThemTo) {
  const TableStarterPackConfig& config = *tables->tableStarterPackConfig;
  // Pairs each pack table with its own exclusion list by pointer, without copying. The pairing
  // matters: swapping two lists would demand rows for the wrong hotels.
  const std::pair<const TableStarterPackBase*, const std::vector<int>*> packs[] = {
      {tables->tableStarterPack.get(), &config.pack1_exclude},
      {tables->tableStarterPackSuper.get(), &config.pack2_exclude},
      {tables->tableStarterPackMega.get(), &config.pack3_exclude},
  };
  for (int hotel : HotelIds()) {
    SCOPED_TRACE("hotel " + std::to_string(hotel));
    // A hotel excluded here is offered no starter pack at all, so neither an unlock rule nor a row
    // is required.
    if (std::count(config.exclude_hotel.begin(), config.exclude_hotel.end(), hotel)) continue;
    EXPECT_TRUE(std::any_of(config.unlock_config.begin(), config.unlock_config.end(),
                            [&](const UnlockData& u) { return u.hotel == hotel; }));
    for (const auto& [table, excluded] : packs) {
      // Excludes the hotel from this one table only. A hotel listed just in pack2_exclude still
      // needs a row in the first and third tables.
      if (std::count(excluded->begin(), excluded->end(), hotel)) continue;
      ASSERT_TRUE(table->configs.has_value());
      const auto& rows = *table->configs;
      const auto row =
          std::find_if(rows.begin(), rows.end(), [&](const StarterPackData& r) { return r.hotelId == hotel; });
      // The iterator is dereferenced below, so reaching the end must stop the test.
      ASSERT_NE(row, rows.end());
      EXPECT_TRUE(row->productId.has_value());
      ExpectRewardsUsable(Rewards(row->rewards), HotelIds());
    }
  }
  for (const UnlockData& u : config.unlock_config) EXPECT_NE(Hotel(u.hotel), nullptr);
}

TEST_F(BuiltInSetTest, SeasonalOfferHasAWindowInTheStrictDateForm) {
  const TableEasterDay& offer = *tables->tableEasterDay;
  ASSERT_TRUE(offer.time_start && offer.time_end && offer.unlock);
  EXPECT_LT(*offer.time_start, *offer.time_end);  // same fixed-width form: text order is time order
  // The pattern is 19 characters long, so a start time with an unpadded month has 18 and fails.
  EXPECT_EQ(offer.time_start->size(), std::string("yyyy/MM/dd HH:mm:ss").size());
  EXPECT_NE(Hotel(offer.unlock->hotel), nullptr);
  ExpectRewardsUsable(Rewards(offer.reward), HotelIds());
}

TEST_F(BuiltInSetTest, MapTutorialsAreKeyedOnceAndTriggerWhereTheHotelHasLevels) {
  // The names a tutorial step may use. The empty string is included because a step without an
  // action is read as empty; that also means the failure message, evaluated only on a mismatch,
  // never dereferences a missing name. A new action must be added here before a table can use it.
  const std::set<std::string> actions = {"",
                                         "open_upgrade",
                                         "open_upgrade2",
                                         "upgrade_frying_pan",
                                         "upgrade_clean_machine",
                                         "speedup_frying_pan",
                                         "upgrade_btn_close",
                                         "open_level_goal",
                                         "open_level_goal2",
                                         "use_flash_speed",
                                         "use_super_machine",
                                         "use_double_income",
                                         "click_btn_play_level_goal",
                                         "claim_deliver",
                                         "open_navigation",
                                         "open_navigation_2",
                                         "click_hotel_2",
                                         "claim_coin_hotel",
                                         "close_navigation"};
  std::set<std::string> keys;
  for (const TutorialData& t : tables->tableTutorialMap->configs) {
    SCOPED_TRACE(t.save_key.value_or("(no key)"));
    ASSERT_TRUE(t.save_key && !t.save_key->empty());
    // A repeated save key would make two tutorials share one key, so uniqueness is checked while
    // the keys are collected.
    EXPECT_TRUE(keys.insert(*t.save_key).second) << "key repeats";
    const MapData* hotel = Hotel(t.hotel_id);
    ASSERT_NE(hotel, nullptr);
    EXPECT_LE(t.level_show, hotel->total_level);
    ASSERT_TRUE(t.steps && !t.steps->empty());
    for (const TutorialStep& s : *t.steps) EXPECT_TRUE(actions.count(s.action_name.value_or(""))) << *s.action_name;
  }
  // These keys must exist by exact spelling, so renaming one in the table fails here.
  for (const char* key : {"mtut_upgrade", "mtut_lv8", "mcomplete_hotel", "mtut_lv7", "mtut_lv28", "mtut_lv30"})
    EXPECT_TRUE(keys.count(key)) << key;
}

TEST_F(BuiltInSetTest, ArchivesAudioAndTrackingRows) {
  const TableBundleUI& archives = *tables->tableBundleUi;
  std::set<std::string> atlases;
  for (const auto& a : archives.atlas) atlases.insert(a.bundleName.value_or(""));
  EXPECT_TRUE(atlases.count("common_atlas") && atlases.count("shop_atlas"));
  std::set<int> backgrounds;
  for (const auto& m : archives.mapBg) backgrounds.insert(m.hotelId);
  // Set equality works both ways: each hotel needs a background row, and no row may name an
  // unknown hotel.
  EXPECT_EQ(backgrounds, HotelIds());
  EXPECT_FALSE(archives.audio.empty());

  // Both lists are optional, so their presence is asserted before they are dereferenced.
  ASSERT_TRUE(tables->tableAudio->music && tables->tableAudio->audio_loop);
  EXPECT_FALSE(tables->tableAudio->music->empty());
  EXPECT_FALSE(tables->tableAudio->audio_loop->empty());

  ASSERT_FALSE(tables->tableEventTracking->configs.empty());
  for (const auto& row : tables->tableEventTracking->configs) EXPECT_TRUE(row.firebase_event && row.adjust_event);
}

// No table names an outside address: only the loopback content server or
// the reserved ".invalid" domain.
TEST_F(BuiltInSetTest, NoTableNamesAnOutsideAddress) {
  // The tables are listed by hand, so a new table file is scanned only once its name is added
  // here.
  for (const char* file : {"table_bundle_ui.json",
                           "table_bundle.json",
                           "table_iap_item.json",
                           "table_iap.json",
                           "table_audio.json",
                           "table_booster.json",
                           "table_global.json",
                           "table_map.json",
                           "table_iap_small.json",
                           "table_second_chance.json",
                           "table_replay.json",
                           "table_bundle_gameplay.json",
                           "table_dailybonus.json",
                           "table_achievement.json",
                           "table_tutorial_map.json",
                           "table_starterpack_welcome.json",
                           "table_starterpack_super.json",
                           "table_starterpack_mega.json",
                           "table_starterpack_config.json",
                           "table_easter_day.json",
                           "table_event_tracking.json"}) {
    SCOPED_TRACE(file);
    // Scans the raw text instead of parsed fields, so an address is found in whichever field it
    // sits.
    const std::string text = TableBase::GetConfigLocalText(file);
    // Resuming 3 characters on steps past the separator just handled; otherwise the same match
    // would be found forever.
    for (size_t at = text.find("://"); at != std::string::npos; at = text.find("://", at + 3)) {
      const size_t hostEnd = text.find_first_of("/:\"", at + 3);
      const std::string host = text.substr(at + 3, hostEnd - at - 3);
      // The suffix ".invalid" is 8 characters long, so the size test demands a name in front of
      // it: "a.invalid" passes and ".invalid" alone does not.
      const bool local = host == "127.0.0.1" || (host.size() > 8 && host.ends_with(".invalid"));
      EXPECT_TRUE(local) << host;
    }
  }
}

// Unlike the general data, this text is parsed without decryption. An empty list is accepted, but
// no record may have a version above the built-in one.
TEST(BuiltInRemoteList, IsAListOfDownloadRecords) {
  const auto text = engine::ResourceProvider::LoadText("remote_config/remote_config");
  ASSERT_TRUE(text.has_value());
  const auto list = JsonUtils::DeserializeObject<std::vector<ModelDownload>>(*text);
  ASSERT_TRUE(list.has_value());
  for (const ModelDownload& row : *list) EXPECT_LE(row.version, TableManager::BUILT_IN_VERSION);
}

}  // namespace
