#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/animation/skeleton_graphic.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/routine.h"
#include "platform/json/record.h"
#include "platform/ui/image.h"

namespace GamePlay {

// What a floor object is for its upgrades: its position id, its upgrade
// configuration name, whether it is unlocked for the level in play and the
// images re-skinned by upgrade level. Each time it is enabled it shows or
// hides itself by the unlock level and re-skins its images once the
// hotel's atlases are loaded.
class ResourceFile : public engine::Component {
 public:
  int positionId = -1;
  bool loadFromAtlas = true;  // the gameplay atlas, else the upgrade atlas
  std::optional<std::string> upgradeByConfigName;
  engine::Ref<engine::SkeletonGraphic> skeGraphic;
  bool isUnlock = false;
  engine::Ref<engine::Image> imgItem;
  std::vector<engine::Ref<engine::Image>> listImgItem;

  JSON_FIELDS_BEGIN(ResourceFile)
  JSON_FIELD(positionId)
  JSON_FIELD(loadFromAtlas)
  JSON_FIELD(upgradeByConfigName)
  JSON_FIELD(skeGraphic)
  JSON_FIELD(imgItem)
  JSON_FIELD(listImgItem)
  JSON_FIELDS_END

  // Without an unlock row: shown but locked; below the unlock level: hidden
  // (scale 0) and locked; else shown and unlocked.
  void CheckShowItem();
  bool ItemIsUnlock() const { return isUnlock; }
  // Waits for the hotel's atlases, then gives each image the sprite named
  // after its object, "-" and the upgrade level.
  engine::Routine InitItemData();

 protected:
  void OnEnable() override;

 private:
  void Reskin(engine::Image* image) const;
};

}  // namespace GamePlay
