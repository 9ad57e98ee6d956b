#include "map/upgrade/upgrade_claim_controller.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(UpgradeClaimController);

void UpgradeClaimController::Init(std::vector<UpgradeData> list, std::function<void()> finish, int hotelId,
                                  std::shared_ptr<const engine::SpriteAtlas> atlas) {
  datas = std::move(list);
  onFinish = std::move(finish);
  mapId = hotelId;
  upgradeAtlas = std::move(atlas);
}
