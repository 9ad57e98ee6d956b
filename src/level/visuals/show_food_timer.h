#pragma once

#include <functional>
#include <optional>
#include <string>

#include "level/visuals/timer_item.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"

namespace GamePlay {

struct ShowFoodTimerInfor {
  engine::Ref<TimerItem> timer;
  float timeDefault = 0;
  std::optional<std::string> timeConfigItem;  // the upgrade whose row gives the time; empty: timeDefault

  JSON_FIELDS_BEGIN(ShowFoodTimerInfor)
  JSON_FIELD(timer)
  JSON_FIELD(timeDefault)
  JSON_FIELD(timeConfigItem)
  JSON_FIELDS_END
};

// An item's work time and its timer display.
class ShowFoodTimer : public engine::Component {
 public:
  std::optional<ShowFoodTimerInfor> data;

  JSON_FIELDS_BEGIN(ShowFoodTimer)
  JSON_FIELD(data)
  JSON_FIELDS_END

  // The production time of the upgrade row in effect (else timeDefault),
  // halved under SuperMachines; read anew at every start.
  float GetTimePlay() const;
  void Play(float seconds, std::function<void()> onComplete = {});
  // Stops the display as a level reset does.
  void ForceKill();
};

}  // namespace GamePlay
