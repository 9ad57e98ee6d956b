#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/singleton/singleton_once.h"
#include "platform/animation/skeleton_graphic.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/enum_names.h"
#include "platform/json/record.h"
#include "platform/tween/tween.h"

namespace GamePlay {

class CustomerController;

enum class MoverItemType { PickToGoOut_NotHide = 0 };

}  // namespace GamePlay

JSON_ENUM_NAMES(GamePlay::MoverItemType, "PickToGoOut_NotHide")

namespace GamePlay {

// One trip of a vehicle: the guest it takes and its three points.
struct MoverItemData {
  engine::Ref<CustomerController> owner;
  engine::Vector3 startPos;
  engine::Vector3 midlePos;
  engine::Vector3 endPos;
};

// A vehicle that comes in, stops for the first guest of a queue, carries it
// off and returns it to the pool. Positions are local to its parent.
class MoverItem : public engine::Component {
 public:
  MoverItemType moveType = MoverItemType::PickToGoOut_NotHide;
  float speed = 5;                   // local units per second
  float timeStopToTakeCus = 1;       // seconds at the middle point
  engine::Ref<engine::Object> root;  // where the guest is carried
  bool isRunning = false;
  engine::Tween gotoMid;
  engine::Tween gotoEnd;
  engine::Tween delayTake;
  engine::Sequence mySequence;
  engine::Ref<engine::SkeletonGraphic> skeleton;
  std::optional<std::string> animRun;
  std::optional<std::string> animIdle;  // not read

  JSON_FIELDS_BEGIN(MoverItem)
  JSON_FIELD(moveType)
  JSON_FIELD(speed)
  JSON_FIELD(timeStopToTakeCus)
  JSON_FIELD(root)
  JSON_FIELD(skeleton)
  JSON_FIELD(animRun)
  JSON_FIELD(animIdle)
  JSON_FIELDS_END

  void Run(const MoverItemData& trip);
  void OnPauseGame();
  void OnUnPause();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TakeGuest(const MoverItemData& trip);
  void EndTrip(const MoverItemData& trip);
};

// The floor's vehicles (a scene singleton of the floor template).
class MoverController : public SingletonOnce<MoverController> {
 public:
  engine::Vector3 startPos;
  engine::Vector3 midlePos;
  engine::Vector3 endPos;
  std::vector<engine::Ref<MoverItem>> listMover;

  JSON_FIELDS_BEGIN(MoverController)
  JSON_FIELD(startPos)
  JSON_FIELD(midlePos)
  JSON_FIELD(endPos)
  JSON_FIELD(listMover)
  JSON_FIELDS_END

  // The first idle vehicle starts a trip for the guest; with none idle the guest keeps waiting.
  void CreatMover(CustomerController* guest);

 protected:
  void OnEnable() override;
};

}  // namespace GamePlay
