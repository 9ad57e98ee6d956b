#pragma once

#include "level/items/interact_item_base.h"
#include "level/items/interact_to_move.h"
#include "level/visuals/resource_file.h"
#include "platform/json/record.h"

namespace GamePlay {

// Serving the guest in a room (on the room's object): the main character
// brings the ordered item to `servePostion`.
class ServeInRoom : public InteractItemBase {
 public:
  engine::Ref<ResourceFile> resourceFile;
  engine::Ref<InteractToMove> interactToMove;
  int servePostion = -1;

  JSON_FIELDS_BEGIN(ServeInRoom)
  JSON_BASE(InteractItemBase)
  JSON_FIELD(resourceFile)
  JSON_FIELD(interactToMove)
  JSON_FIELD(servePostion)
  JSON_FIELDS_END

  void OnTouchButton() override;
  bool WorksForMainChar() const override { return true; }
  bool HandleMainChar() override;
  void DoMainChar();

 protected:
  void OnEnable() override;

 private:
  ItemStatus RoomStatus() const;
};

}  // namespace GamePlay
