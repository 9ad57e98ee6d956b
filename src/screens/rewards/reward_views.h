#pragma once

#include "foundation/rewards/game_reward_item.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// One reward inside the reward box: hidden until its delay, then it pops.
class RewardBoxItem : public engine::Component {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> txtNumber;
  engine::Ref<engine::Object> root;  // the part that pops
  RewardType rewardType = RewardType::Coin;

  JSON_FIELDS_BEGIN(RewardBoxItem)
  JSON_FIELD(icon)
  JSON_FIELD(txtNumber)
  JSON_FIELD(root)
  JSON_FIELDS_END

  // Icon and count now; shown after `timeDelayShow` seconds of real time.
  void SetData(const GameRewardItem& rewardItem, float timeDelayShow);
  void ShowEffect();
};

// Icon and count in the popups that list rewards.
class RewardItem : public engine::Component {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> txtNum;
  RewardType rewardType = RewardType::Coin;  // the kind a view of a list shows

  JSON_FIELDS_BEGIN(RewardItem)
  JSON_FIELD(icon)
  JSON_FIELD(txtNum)
  JSON_FIELD(rewardType)
  JSON_FIELDS_END

  void SetData(const GameRewardItem& rewardItem);
  void SetText(const GameRewardItem& rewardItem);
};

// A reward line of a shop bundle card (the card sets the icon).
class GameItem : public engine::Component {
 public:
  RewardType type = RewardType::Coin;
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::Text> txtNum;

  JSON_FIELDS_BEGIN(GameItem)
  JSON_FIELD(type)
  JSON_FIELD(imgIcon)
  JSON_FIELD(txtNum)
  JSON_FIELDS_END

  // Unlimited lives as the time text alone, without the prefix.
  void SetText(const GameRewardItem& gw);
};

// A reward label that rises 100 units in 1 s and removes itself.
class ItemFlySimple : public engine::Component {
 public:
  engine::Ref<engine::Text> txtReward;
  engine::Ref<engine::Image> imgIcon;

  JSON_FIELDS_BEGIN(ItemFlySimple)
  JSON_FIELD(txtReward)
  JSON_FIELD(imgIcon)
  JSON_FIELDS_END

  void SetData(const GameRewardItem& reward, engine::Transform* startPos);
};
