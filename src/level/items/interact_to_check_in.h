#pragma once

#include "level/items/interact_item_base.h"
#include "level/visuals/resource_file.h"
#include "platform/json/record.h"

namespace GamePlay {

// The receptionist's check-in place: a tap queues it once (not while it or
// its twin place is queued); on arrival the first guest waiting to check
// in is offered the rooms.
class InteractToCheckIn : public InteractItemBase {
 public:
  int positionId = 0;
  int sameIdPostiton = -1;  // a twin place whose queued entry also blocks a tap

  JSON_FIELDS_BEGIN(InteractToCheckIn)
  JSON_BASE(InteractItemBase)
  JSON_FIELD(positionId)
  JSON_FIELD(sameIdPostiton)
  JSON_FIELDS_END

  void OnTouchButton() override;
  bool WorksForReception() const override { return true; }
  bool HandleReception() override;
  void DoReception();
};

// The receptionist's check-out place: on arrival the first guest waiting
// to leave pays.
class InteractToCheckOut : public InteractItemBase {
 public:
  engine::Ref<ResourceFile> resourceFile;  // not read
  int positionId = 0;
  int sameIdPostiton = -1;

  JSON_FIELDS_BEGIN(InteractToCheckOut)
  JSON_BASE(InteractItemBase)
  JSON_FIELD(resourceFile)
  JSON_FIELD(positionId)
  JSON_FIELD(sameIdPostiton)
  JSON_FIELDS_END

  void OnTouchButton() override;
  bool WorksForReception() const override { return true; }
  bool HandleReception() override;
  void DoReception();
};

// Queues `positionId` on the receptionist unless the queue is full or
// already holds it or its twin.
void QueueOnReception(int positionId, int sameIdPostiton);

}  // namespace GamePlay
