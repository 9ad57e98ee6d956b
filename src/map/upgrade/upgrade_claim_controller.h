#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "map/upgrade/upgrade_data.h"
#include "platform/graphics/sprite_atlas.h"
#include "screens/popups/ui_popup.h"

// The delivery claim popup ("Prefabs/UI/Upgrade/UIUpgradeClaim"). Minimal
// until it lands: it keeps what it is opened with.
class UpgradeClaimController : public UIPopup {
 public:
  JSON_FIELDS_BEGIN(UpgradeClaimController)
  JSON_BASE(UIPopup)
  JSON_FIELDS_END

  std::vector<UpgradeData> datas;
  std::function<void()> onFinish;  // run when nothing is left to claim
  int mapId = 1;
  std::shared_ptr<const engine::SpriteAtlas> upgradeAtlas;

  void Init(std::vector<UpgradeData> list, std::function<void()> finish, int hotelId,
            std::shared_ptr<const engine::SpriteAtlas> atlas);
};
