#pragma once

#include <string>

#include "foundation/events/app_events.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/routine.h"
#include "platform/json/record.h"
#include "platform/ui/image.h"

namespace GamePlay {

// An object of a map background that shows the level of one upgrade item
// of the current hotel: hidden until the item unlocks (or, inverted, only
// until then), with the sprite of the item's level in effect.
class ResourceItemMap : public engine::Component {
 public:
  bool loadFromAtlas = true;  // the hotel's gameplay atlas, else its upgrade atlas
  std::string upgradeByConfigName;
  engine::Ref<engine::Image> imgItem;  // its object's name is the sprite-name stem
  bool invert = false;
  engine::Vector3 startScale{1, 1, 1};  // the scale it had when enabled: the shown scale

  JSON_FIELDS_BEGIN(ResourceItemMap)
  JSON_FIELD(loadFromAtlas)
  JSON_FIELD(upgradeByConfigName)
  JSON_FIELD(imgItem)
  JSON_FIELD(invert)
  JSON_FIELDS_END

  // Locked while the hotel's next level is below the item's unlockAt; an
  // item without upgrade rows is never locked. Tested only when enabled.
  void CheckShowItem();
  // The sprite of the item's level in effect ("stem-level", level 1 without a row).
  void LoadDataItem();
  void ChangeUpgradeEvent(const UpgradeUpdateUiEvent& e);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine LoadWhenAtlasesReady();
};

}  // namespace GamePlay
