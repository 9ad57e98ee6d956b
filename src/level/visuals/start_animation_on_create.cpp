/*
 * Puts an object into the state that matches its upgrade level when it is enabled. It fills in
 * missing component references, asks for the level by the resource's configuration name, finds the
 * entry for it and hands the animation name to the collection or the skeleton animator.
 */
#include "level/visuals/start_animation_on_create.h"

#include "foundation/utils/log_manager.h"
#include "level/rules/upgrade_gameplay_manager.h"
#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("StartAnimationOnCreate", GamePlay::StartAnimationOnCreate);

namespace GamePlay {

void StartAnimationOnCreate::OnEnable() {
  if (!resourceFile) resourceFile = engine::Ref<ResourceFile>(GetComponent<ResourceFile>());
  if (!collectionItem) collectionItem = engine::Ref<CollectionItem>(GetComponent<CollectionItem>());
  if (!skeletonAnimator) skeletonAnimator = engine::Ref<SkeletonAnimator>(GetComponent<SkeletonAnimator>());
  const ResourceFile* resource = resourceFile.get();
  if (!resource) return;
  const int level = UpgradeGameplayManager::GetLevelUpgradeByConfigName(resource->upgradeByConfigName.value_or(""));
  const AnimByUpgradeInfor* found = nullptr;
  // The first entry with the level wins; later duplicates are ignored.
  for (const AnimByUpgradeInfor& entry : data)
    if (entry.upgradeLevel == level && !found) found = &entry;
  const std::string where = std::to_string(level) + " this.name " + gameObject()->name();
  // The collection takes precedence: the animator is used only without one. A missing entry is
  // logged and leaves the current state as it was.
  if (CollectionItem* states = collectionItem.get()) {
    if (found)
      states->SetAnim(found->anim);
    else
      LogManager::LogError("null anim upgradeLevel " + where);
  } else if (SkeletonAnimator* animator = skeletonAnimator.get()) {
    if (found)
      animator->SetAnim(found->anim);
    else
      LogManager::LogError("null skeleton anim upgradeLevel " + where);
  }
}

}  // namespace GamePlay
