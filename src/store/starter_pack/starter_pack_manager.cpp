/*
 * Decides which starter pack a hotel offers and keeps the state of each offer in the saved data.
 * Both queries walk the packs in a fixed order and pass over bought or excluded ones, but only
 * GetAvailablePack starts an offer; CanShowStarterPackButton reads what that start stored.
 * OpenPopup needs a table row for the hotel, and OnBuy sets the flag that makes later walks skip
 * the pack. Time left is measured against the device's local clock, so a change of that clock
 * shifts it.
 */
#include "store/starter_pack/starter_pack_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/data/data_manager.h"
#include "foundation/tables/table_manager.h"
#include "foundation/utils/date_time_utils.h"
#include "platform/engine/clock.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "store/starter_pack/ui_starter_pack.h"

namespace {

DataStarterPack& Store() { return DataManager::Get()->starterPack; }

// The end of the welcome offer of hotel 3 is stored under "time_welcome3". Saved games hold these
// keys, so changing a prefix or a word would lose the state stored so far.
std::string Key(const char* prefix, STARTER_PACK type, int hotelId) {
  return prefix + StarterPackWord(type) + std::to_string(hotelId);
}

const TableStarterPackConfig* Config() {
  TableManager* tables = TableManager::Current();
  return tables ? tables->tableStarterPackConfig.get() : nullptr;
}

bool Listed(const std::vector<int>& list, int hotelId) {
  return std::find(list.begin(), list.end(), hotelId) != list.end();
}

// Any type other than WELCOME and SUPER gets the third list. The reference points into the config
// and is valid only as long as it.
const std::vector<int>& Excluded(const TableStarterPackConfig& config, STARTER_PACK type) {
  if (type == STARTER_PACK::WELCOME) return config.pack1_exclude;
  if (type == STARTER_PACK::SUPER) return config.pack2_exclude;
  return config.pack3_exclude;
}

// The hotel is not excluded, has an unlock rule and has passed its level - 1.
bool GateOpen(const TableStarterPackConfig& config, int hotelId) {
  if (Listed(config.exclude_hotel, hotelId)) return false;
  auto rule = std::find_if(config.unlock_config.begin(), config.unlock_config.end(),
                           [hotelId](const UnlockData& u) { return u.hotel == hotelId; });
  if (rule == config.unlock_config.end()) return false;
  // A rule with level 10 opens the gate once Level() reaches 9. If a hotel has several rules, the
  // first one counts.
  return DataManager::Get()->GetDataHotel(hotelId)->Level() >= rule->level - 1;
}

// Seconds from now to the stored end of the offer; nothing when no end is
// stored or it does not read.
std::optional<int64_t> SecondsLeft(STARTER_PACK type, int hotelId) {
  const std::string text = Store().GetString(Key("time_", type, hotelId));
  engine::DateTime end;
  if (text.empty() || !DateTimeUtils::TryParseStored(text, end)) return std::nullopt;
  // Truncation goes toward zero, so 0.9 seconds left and 0.9 seconds past the end both give 0.
  // Since the walks accept 0, an offer runs for just under a second beyond its stored end.
  return static_cast<int64_t>(std::trunc((end - engine::DeviceClock::LocalNow()).TotalSeconds()));
}

// A stored end far in the future or past can exceed an int; it is held at the limit instead of
// being cut to a wrong value.
int Clamped(int64_t seconds) {
  return static_cast<int>(
      std::clamp<int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Start(STARTER_PACK type, int hotelId) {
  const TableStarterPackBase* table =
      TableManager::Current() ? StarterPackTable(*TableManager::Current(), type) : nullptr;
  // When the pack's table is not available, the default countDown of a fresh table object sets the
  // length.
  const int countDown = table ? table->countDown : TableStarterPackBase().countDown;
  Store().SetString(Key("time_", type, hotelId),
                    DateTimeUtils::ToStoredText(engine::DeviceClock::LocalNow().AddSeconds(countDown)));
  // CanShowStarterPackButton ignores a pack until this flag is 1.
  Store().SetInt(Key("sh_", type, hotelId), 1);
}

}  // namespace

STARTER_PACK StarterPackManager::GetAvailablePack(int hotelId, int& timeLeft, bool& autoPopup) {
  // Both outputs are set before any return, so the caller gets defined values with NONE too.
  timeLeft = 0;
  autoPopup = false;
  const TableStarterPackConfig* config = Config();
  if (!config || !GateOpen(*config, hotelId)) return STARTER_PACK::NONE;
  for (STARTER_PACK type : {STARTER_PACK::WELCOME, STARTER_PACK::SUPER, STARTER_PACK::MEGA}) {
    const bool last = type == STARTER_PACK::MEGA;
    if (Store().GetInt(Key("b_", type, hotelId)) != 0 || Listed(Excluded(*config, type), hotelId)) {
      if (last) return STARTER_PACK::NONE;
      continue;
    }
    if (Store().GetString(Key("time_", type, hotelId)).empty()) {
      Start(type, hotelId);
      // The end is now stored, so later calls go past this branch and leave `autoPopup` false.
      // `timeLeft` is still 0 in this first call.
      autoPopup = true;
      return type;
    }
    // When welcome has run out, the loop goes on to super and may start it within the same call.
    const std::optional<int64_t> left = SecondsLeft(type, hotelId);
    if (left && *left >= 0) {
      timeLeft = Clamped(*left);
      return type;
    }
    // Run out, or an end that does not read: the next pack.
  }
  return STARTER_PACK::NONE;
}

bool StarterPackManager::CanShowStarterPackButton(int hotelId, int& timeLeft, STARTER_PACK& type) {
  timeLeft = 0;
  type = STARTER_PACK::NONE;
  const TableStarterPackConfig* config = Config();
  if (!config || !GateOpen(*config, hotelId)) return false;
  for (STARTER_PACK pack : {STARTER_PACK::WELCOME, STARTER_PACK::SUPER, STARTER_PACK::MEGA}) {
    const bool last = pack == STARTER_PACK::MEGA;
    // Unlike GetAvailablePack, this also skips packs whose offer has not started, so asking about
    // the button cannot begin a countdown.
    if (Store().GetInt(Key("b_", pack, hotelId)) != 0 || Store().GetInt(Key("sh_", pack, hotelId)) != 1 ||
        Listed(Excluded(*config, pack), hotelId)) {
      if (last) return false;
      continue;
    }
    if (Store().GetString(Key("time_", pack, hotelId)).empty()) return false;
    const std::optional<int64_t> left = SecondsLeft(pack, hotelId);
    if (left && *left >= 0) {
      type = pack;
      timeLeft = Clamped(*left);
      return true;
    }
    if (last) return false;
  }
  return false;
}

int StarterPackManager::GetTimeLeft(int hotelId, STARTER_PACK type) {
  const std::optional<int64_t> left = SecondsLeft(type, hotelId);
  // A real offer one second past its end also gives -1, so the value alone does not tell the two
  // cases apart.
  return left ? Clamped(*left) : -1;
}

// The stored end stays as it is; the walks test this flag before they look at the time.
void StarterPackManager::OnBuy(STARTER_PACK type, int hotelId) { Store().SetInt(Key("b_", type, hotelId), 1); }

const StarterPackData* StarterPackManager::GetRow(STARTER_PACK type, int hotelId) {
  TableManager* tables = TableManager::Current();
  const TableStarterPackBase* table = tables ? StarterPackTable(*tables, type) : nullptr;
  if (!table || !table->configs) return nullptr;
  for (const StarterPackData& row : *table->configs)
    if (row.hotelId == hotelId) return &row;
  return nullptr;
}

int StarterPackManager::GetTableSale(STARTER_PACK type) {
  TableManager* tables = TableManager::Current();
  const TableStarterPackBase* table = tables ? StarterPackTable(*tables, type) : nullptr;
  return table ? table->sale : TableStarterPackBase().sale;
}

bool StarterPackManager::OpenPopup(STARTER_PACK type, int hotelId, std::function<void()> onHide) {
  const StarterPackData* row = GetRow(type, hotelId);
  if (!row) return false;
  // The callback below captures this copy, so it does not depend on the table row staying in
  // place.
  const StarterPackData data = *row;
  const int sale = GetTableSale(type);
  UIPopup* popup = PopupManager::Instance()->OpenPopup(
      UIConstants::UIStarterPack,
      [data, type, sale](UIPopup* opened) {
        // The cast fails quietly for a popup of another class, which is then left without pack
        // data.
        if (auto* pack = dynamic_cast<UIStarterPack*>(opened)) pack->Init(data, type, sale);
      },
      {}, nullptr, std::move(onHide));
  return popup != nullptr;
}

bool StarterPackManager::RunAutoPopupStep(int hotelId, std::function<void()> next) {
  int timeLeft = 0;
  bool autoPopup = false;
  const STARTER_PACK type = GetAvailablePack(hotelId, timeLeft, autoPopup);
  // The tests run left to right, so nothing is opened unless the pack has just started and has a
  // row. `next` is passed as a copy and can still run at once when no popup opens.
  if (type != STARTER_PACK::NONE && autoPopup && GetRow(type, hotelId) && OpenPopup(type, hotelId, next)) return true;
  if (next) next();
  return false;
}
