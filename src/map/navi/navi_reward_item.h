#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// The coin-reward badge of a hotel row: the countdown view until the next
// reward, else the available view with the amount (and the claim button).
class NaviRewardItem : public engine::Component {
 public:
  engine::Ref<engine::Object> countDown;
  engine::Ref<engine::Object> available;
  engine::Ref<engine::Text> txtReward;
  engine::Ref<engine::Text> txtTimer;
  engine::Ref<engine::Image> imgCoin;

  JSON_FIELDS_BEGIN(NaviRewardItem)
  JSON_FIELD(countDown)
  JSON_FIELD(available)
  JSON_FIELD(txtReward)
  JSON_FIELD(txtTimer)
  JSON_FIELD(imgCoin)
  JSON_FIELDS_END

  void OnCountDown();
  void OnAvailable();
  void SetTimer(const std::string& text);
};

// The last row of the hotel list: the game's social pages (no address is
// known for them, so the buttons do nothing).
class NaviComingSoonItem : public engine::Component {
 public:
  engine::Ref<engine::Button> btnPage1;
  engine::Ref<engine::Button> btnPage2;
  engine::Ref<engine::Button> btnPage3;

  JSON_FIELDS_BEGIN(NaviComingSoonItem)
  JSON_FIELD(btnPage1)
  JSON_FIELD(btnPage2)
  JSON_FIELD(btnPage3)
  JSON_FIELDS_END
};
