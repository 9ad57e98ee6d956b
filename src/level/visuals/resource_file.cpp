/*
 * Shows or hides a floor object by its scale and gives its images their sprites when it is
 * enabled. The unlock check runs at once, while the sprite change is a coroutine that first waits
 * for the gameplay load to complete.
 */
#include "level/visuals/resource_file.h"

#include "level/game_play_manager.h"
#include "level/rules/api_manager_prices.h"
#include "map/upgrade/upgrade_manager.h"
#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"
#include "screens/resources/resource_manager.h"

ENGINE_REGISTER_COMPONENT_AS("ResourceFile", GamePlay::ResourceFile);

namespace GamePlay {

void ResourceFile::OnEnable() {
  CheckShowItem();
  StartCoroutine(InitItemData());
}

void ResourceFile::CheckShowItem() {
  const std::string name = upgradeByConfigName.value_or("");
  const int unlockAt = name.empty() ? -1 : UpgradeManager::GetLevelUnlock(name, -1);
  const bool hidden = unlockAt != -1 && GamePlayManager::currentLevel.get() < unlockAt;
  const float s = hidden ? 0.0f : 1.0f;
  // Scale 0 hides the object but leaves it active. With an unlock level of 5, level 4 gives scale
  // 0 and level 5 gives scale 1.
  transform()->set_localScale({s, s, 1});
  isUnlock = unlockAt != -1 && !hidden;
}

engine::Routine ResourceFile::InitItemData() {
  while (!ResourceManager::IsLoadGameplayComplete()) co_await engine::NextFrame{};
  // A set imgItem wins, and listImgItem is then not looked at.
  if (engine::Image* image = imgItem.get()) {
    Reskin(image);
    co_return;
  }
  for (const engine::Ref<engine::Image>& ref : listImgItem)
    if (engine::Image* image = ref.get()) Reskin(image);
}

void ResourceFile::Reskin(engine::Image* image) const {
  const std::string sprite =
      APIManager::GetNameResourceByUpgrade(image->gameObject()->name(), upgradeByConfigName.value_or(""));
  ResourceManager* resources = ResourceManager::Instance();
  std::shared_ptr<const engine::Sprite> found =
      loadFromAtlas ? resources->GetSpriteGameplay(sprite) : resources->GetSpriteUpgrade(sprite);
  image->sprite = std::move(found);
}

}  // namespace GamePlay
