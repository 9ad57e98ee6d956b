#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/json/record.h"

namespace GamePlay {

// Shows its object by an upgrade when enabled: from the unlock level on, or
// exactly at one upgrade level; `invert` turns the condition round.
class ActiveItemByUpgrade : public engine::Component {
 public:
  std::string upgradeConfig;
  int requireExactlyUpgradeLevel = -1;  // -1: not used
  bool invert = false;

  JSON_FIELDS_BEGIN(ActiveItemByUpgrade)
  JSON_FIELD(upgradeConfig)
  JSON_FIELD(requireExactlyUpgradeLevel)
  JSON_FIELD(invert)
  JSON_FIELDS_END

  bool Condition() const;

 protected:
  void OnEnable() override;
};

// Hides its object while the level in play is below the unlock level of
// the row in effect for `unlockItemBy`.
class UnlockItemByConfig : public engine::Component {
 public:
  std::string unlockItemBy;

  JSON_FIELDS_BEGIN(UnlockItemByConfig)
  JSON_FIELD(unlockItemBy)
  JSON_FIELDS_END

 protected:
  void OnEnable() override;
};

// Hides its first `maxChild` children when enabled.
class ResetChildWhenStart : public engine::Component {
 public:
  int maxChild = 0;

  JSON_FIELDS_BEGIN(ResetChildWhenStart)
  JSON_FIELD(maxChild)
  JSON_FIELDS_END

 protected:
  void OnEnable() override;
};

// A wobble when shown: to 20 degrees, to -3, back to 0.
class RotateIcon : public engine::Component {
 public:
  float time1 = 0.3f;
  float time2 = 0.2f;
  float time3 = 0.1f;

  JSON_FIELDS_BEGIN(RotateIcon)
  JSON_FIELD(time1)
  JSON_FIELD(time2)
  JSON_FIELD(time3)
  JSON_FIELDS_END

 protected:
  void OnEnable() override;
};

}  // namespace GamePlay
