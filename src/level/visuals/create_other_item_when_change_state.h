#pragma once

#include <optional>

#include "level/visuals/collection_item.h"
#include "level/visuals/resource_file.h"
#include "level/visuals/show_food_timer.h"
#include "level/visuals/skeleton_animator.h"
#include "level/visuals/state_flow.h"
#include "map/upgrade/upgrade_data.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"

namespace GamePlay {

// A producer that fills its output tray in timed cycles: one object per
// cycle while the tray has room (the upgrade row's quantity; the tray's last
// child is never a slot), starting again when a unit is taken.
class CreateOtherItemWhenChangeState : public engine::Component {
 public:
  bool activeWhenStart = false;
  engine::Ref<engine::Object> target;  // the tray
  engine::Ref<CollectionItem> collection;
  engine::Ref<SkeletonAnimator> skeletonAnimator;
  engine::Ref<ShowFoodTimer> timer;
  engine::Ref<StateFlow> stateFlow;
  engine::Ref<ResourceFile> resourceFile;
  std::optional<UpgradeData> upgData;
  bool isWorking = false;

  JSON_FIELDS_BEGIN(CreateOtherItemWhenChangeState)
  JSON_FIELD(activeWhenStart)
  JSON_FIELD(target)
  JSON_FIELD(collection)
  JSON_FIELD(skeletonAnimator)
  JSON_FIELD(timer)
  JSON_FIELD(stateFlow)
  JSON_FIELD(resourceFile)
  JSON_FIELDS_END

  virtual void OnPauseGame();
  virtual void OnUnPause();
  // Starts a cycle unless one runs.
  void DoWorking();
  void SetUpWhenStart();
  void HandleFinish();
  void CreateItemTarget();
  // The tray has fewer shown slots than the quantity.
  bool CheckMaxItemCanCreat() const;
  void OnUsingGenie();
  void OnStartLevel();
  int Quantity() const { return upgData ? upgData->quantity : 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The next state of the collection or the animator by the flow; "" when none.
  std::string NextState() const;
};

}  // namespace GamePlay
