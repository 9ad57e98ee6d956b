#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/rewards/game_reward_item.h"
#include "foundation/rewards/hotel_email_data.h"
#include "platform/core/date_time.h"
#include "platform/json/json.h"
#include "platform/json/record.h"

// The kinds of mail (`email_type`).
enum class EMAIL_TYPE { NORMAL = 0, GIFT = 1, IMPORTANT = 2, FORCESET = 3, FORCESET_NO_CONFIRM = 4 };

// One mail of the "email_user_get" reply. Its contents (`gift`) are parsed
// once, at first use, and kept: an array of rewards, or for the two
// force-set kinds an object {"reward": [...], "res": [...]}.
class EmailData {
 public:
  int id = 0;
  std::string title;
  std::string content;
  std::string time_send;
  std::string sent_by;
  std::string expire_time;  // "" or the claim deadline in server time, "yyyy/MM/dd HH:mm:ss"
  int email_type = 0;
  int is_read = 0;
  std::string gift;
  int is_for_all = 0;
  std::string tracking_location;

  JSON_FIELDS_BEGIN(EmailData)
  JSON_FIELD(id)
  JSON_FIELD(title)
  JSON_FIELD(content)
  JSON_FIELD(time_send)
  JSON_FIELD(sent_by)
  JSON_FIELD(expire_time)
  JSON_FIELD(email_type)
  JSON_FIELD(is_read)
  JSON_FIELD(gift)
  JSON_FIELD(is_for_all)
  JSON_FIELD(tracking_location)
  JSON_FIELDS_END

  EMAIL_TYPE type() const { return static_cast<EMAIL_TYPE>(email_type); }
  bool IsForceSet() const { return type() == EMAIL_TYPE::FORCESET || type() == EMAIL_TYPE::FORCESET_NO_CONFIRM; }

  // The rewards: the force-set object's "reward", else the gift array;
  // nothing when there are none or the contents do not parse (logged).
  const std::optional<std::vector<GameRewardItem>>& ParseRewards();
  const std::optional<std::vector<GameRewardItem>>& ParseRewardsForceSet();
  const std::optional<std::vector<GameRewardItem>>& TryParseGameRewardItem(const std::string& json);
  // The force-set object's "res": the hotel states.
  const std::optional<std::vector<HotelEmailData>>& ParseResDatas();
  // The deadline; false (leaving `expiredAt`) when it does not parse.
  bool TryParseExpireTime();
  bool HasExpiredTime() const { return !expire_time.empty(); }

  engine::DateTime expiredAt;
  std::optional<std::vector<GameRewardItem>> gameRewardItems;
  std::optional<std::vector<HotelEmailData>> resDatas;
  std::optional<json::Value> jObject;
  bool parseDate = false;

 private:
  // The force-set object, parsed once; nothing when it is not an object.
  const json::Value* GiftObject();
  bool giftRead_ = false;
};
