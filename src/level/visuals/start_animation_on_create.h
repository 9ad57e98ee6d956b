/*
 * Pairs upgrade levels with animation names, so that an object can begin in the look of its
 * current upgrade level.
 */
#pragma once

#include <string>
#include <vector>

#include "level/visuals/collection_item.h"
#include "level/visuals/resource_file.h"
#include "level/visuals/skeleton_animator.h"
#include "platform/engine/component.h"
#include "platform/json/record.h"

namespace GamePlay {

struct AnimByUpgradeInfor {
  int upgradeLevel = 1;
  std::string anim;

  JSON_FIELDS_BEGIN(AnimByUpgradeInfor)
  JSON_FIELD(upgradeLevel)
  JSON_FIELD(anim)
  JSON_FIELDS_END
};

// The start state of an object chosen by its upgrade level when enabled.
class StartAnimationOnCreate : public engine::Component {
 public:
  // These three references may stay unset: OnEnable then looks for the component on the same
  // object.
  engine::Ref<ResourceFile> resourceFile;
  engine::Ref<CollectionItem> collectionItem;
  engine::Ref<SkeletonAnimator> skeletonAnimator;
  // The order matters only for entries with the same level, where the first is taken.
  std::vector<AnimByUpgradeInfor> data;

  JSON_FIELDS_BEGIN(StartAnimationOnCreate)
  JSON_FIELD(resourceFile)
  JSON_FIELD(collectionItem)
  JSON_FIELD(skeletonAnimator)
  JSON_FIELD(data)
  JSON_FIELDS_END

 protected:
  void OnEnable() override;
};

}  // namespace GamePlay
