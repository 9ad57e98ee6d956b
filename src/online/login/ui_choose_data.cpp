/*
 * Shows the server's and the local progress side by side and runs the callback of the one the
 * player picks. Init fills both panels through SetData, which also ties each button to its model's
 * callback. Choosing starts the hide animation first and then calls back.
 */
#include "online/login/ui_choose_data.h"

#include "platform/templates/component_registry.h"
#include "screens/resources/common_resources.h"

ENGINE_REGISTER_COMPONENT(ChooseDataItem);
ENGINE_REGISTER_COMPONENT(UIChooseData);

void UIChooseData::Init(const ChooseDataModel& serverDataModel, const ChooseDataModel& localDataModel, int userId) {
  SetData(serverData.get(), serverDataModel);
  SetData(localData.get(), localDataModel);
  if (engine::Text* t = txtUserId.get()) t->text = "UserId: " + std::to_string(userId);
}

void UIChooseData::SetData(ChooseDataItem* item, const ChooseDataModel& model) {
  if (!item) return;
  if (engine::Button* b = item->btnChoose.get()) {
    // Clears the listener of an earlier Init, which would otherwise run its old callback too.
    b->onClick.RemoveAllListeners();
    engine::Ref<UIChooseData> self(this);
    // Copied, because the click comes long after the model reference has ended.
    std::function<void()> choose = model.onChooseData;
    b->onClick.AddListener(std::function<void()>([self, choose] {
      // Once hiding has begun, further clicks on either button are ignored, so only one choice
      // goes through.
      if (!self || self->isHiding()) return;
      self->OnHideAnimation();
      if (choose) choose();
    }));
  }
  auto set = [](const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
  };
  set(item->txtDevice, model.device);
  set(item->txtTime, model.time);
  set(item->txtHotel, model.hotelName);
  set(item->txtGem, std::to_string(model.gem));
  set(item->txtCoin, std::to_string(model.coin));
  set(item->txtLevel, "Level " + std::to_string(model.level));
  // When no coin icon is found for the hotel, the image keeps its current sprite.
  if (engine::Image* image = item->imgCoin.get())
    if (auto sprite = CommonResources::LoadIconCoin(model.hotelId)) image->sprite = sprite;
}

void UIChooseData::OnShow() {
  UIPopup::OnShow();
  if (engine::Canvas* c = canvas.get()) {
    // Set after the base OnShow, so these sorting values are the ones that remain.
    c->sortingLayerName = "UITop";
    c->sortingOrder = 100;
  }
}
