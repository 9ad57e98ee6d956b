#pragma once

#include <string>

#include "foundation/data/choose_data_model.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/popups/ui_popup.h"

// One side of the progress choice: what it holds and its choose button.
class ChooseDataItem : public engine::Component {
 public:
  engine::Ref<engine::Text> txtDevice;
  engine::Ref<engine::Text> txtTime;
  engine::Ref<engine::Text> txtGem;
  engine::Ref<engine::Text> txtCoin;
  engine::Ref<engine::Text> txtHotel;
  engine::Ref<engine::Image> imgCoin;
  engine::Ref<engine::Text> txtLevel;
  engine::Ref<engine::Button> btnChoose;

  JSON_FIELDS_BEGIN(ChooseDataItem)
  JSON_FIELD(txtDevice)
  JSON_FIELD(txtTime)
  JSON_FIELD(txtGem)
  JSON_FIELD(txtCoin)
  JSON_FIELD(txtHotel)
  JSON_FIELD(imgCoin)
  JSON_FIELD(txtLevel)
  JSON_FIELD(btnChoose)
  JSON_FIELDS_END
};

// The choice between the server's and this device's progress. It has no
// close of its own: only a side's button ends it, because only that
// restarts the sync and resumes a level paused for the choice.
class UIChooseData : public UIPopup {
 public:
  engine::Ref<ChooseDataItem> serverData;
  engine::Ref<ChooseDataItem> localData;
  engine::Ref<engine::Text> txtUserId;

  JSON_FIELDS_BEGIN(UIChooseData)
  JSON_BASE(UIPopup)
  JSON_FIELD(serverData)
  JSON_FIELD(localData)
  JSON_FIELD(txtUserId)
  JSON_FIELDS_END

  void Init(const ChooseDataModel& serverDataModel, const ChooseDataModel& localDataModel, int userId);
  // Shows the model on the side; its button hides the popup, then runs the model's choice.
  void SetData(ChooseDataItem* item, const ChooseDataModel& model);
  // Above every popup: "UITop", order 100.
  void OnShow() override;
};
