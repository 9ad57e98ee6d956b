/*
 * Turns the raw gift text of a mail into rewards and hotel states. ParseRewards chooses the format
 * by mail type, and the force-set readers share the object that GiftObject parses. Successful
 * results are kept in the mail, so later calls return them without parsing again.
 */
#include "online/email/email_data.h"

#include "foundation/utils/date_time_utils.h"
#include "foundation/utils/log_manager.h"

const json::Value* EmailData::GiftObject() {
  // The flag is set before parsing, so broken contents are tried and logged once, not at each
  // call.
  if (!giftRead_) {
    giftRead_ = true;
    try {
      json::Value parsed = json::Parse(gift);
      if (!parsed.is_object()) throw json::JsonError("the contents are not a JSON object");
      jObject = std::move(parsed);
    } catch (const std::exception& e) {
      LogManager::LogErrorFormat("EmailData {0} gift : {1}", id, e.what());
    }
  }
  return jObject ? &*jObject : nullptr;
}

const std::optional<std::vector<GameRewardItem>>& EmailData::ParseRewards() {
  if (IsForceSet()) return ParseRewardsForceSet();
  return TryParseGameRewardItem(gift);
}

const std::optional<std::vector<GameRewardItem>>& EmailData::ParseRewardsForceSet() {
  if (gameRewardItems) return gameRewardItems;
  const json::Value* object = GiftObject();
  if (!object || !object->contains("reward")) return gameRewardItems;
  try {
    // Read into a local first: if an entry fails halfway, the cached field stays empty instead of
    // holding part of the list.
    std::vector<GameRewardItem> rewards;
    json::ReadValue((*object)["reward"], rewards);
    gameRewardItems = std::move(rewards);
  } catch (const std::exception& e) {
    LogManager::LogErrorFormat("EmailData {0} reward : {1}", id, e.what());
  }
  return gameRewardItems;
}

const std::optional<std::vector<GameRewardItem>>& EmailData::TryParseGameRewardItem(const std::string& json) {
  // The function returns a reference, so the empty result needs static lifetime.
  static const std::optional<std::vector<GameRewardItem>> kNone;
  if (json.empty()) return kNone;
  // Once a list is cached it is returned whatever text is passed in. A failed parse is not cached
  // and is tried again at the next call.
  if (gameRewardItems) return gameRewardItems;
  try {
    std::vector<GameRewardItem> rewards;
    json::ReadValue(json::Parse(json), rewards);
    gameRewardItems = std::move(rewards);
  } catch (const std::exception& e) {
    LogManager::LogErrorFormat("EmailData {0} gift : {1}", id, e.what());
  }
  return gameRewardItems;
}

const std::optional<std::vector<HotelEmailData>>& EmailData::ParseResDatas() {
  if (resDatas) return resDatas;
  const json::Value* object = GiftObject();
  if (!object || !object->contains("res")) return resDatas;
  try {
    std::vector<HotelEmailData> states;
    json::ReadValue((*object)["res"], states);
    resDatas = std::move(states);
  } catch (const std::exception& e) {
    LogManager::LogErrorFormat("EmailData {0} res : {1}", id, e.what());
  }
  return resDatas;
}

bool EmailData::TryParseExpireTime() { return DateTimeUtils::TryParseExact(expire_time, expiredAt); }
