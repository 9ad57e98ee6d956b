/*
 * Fills the hotel-completed popup and hands control on from it. Init writes the text and may start
 * the tutorial. The button then opens the hotel list, runs the claim action and hides the popup,
 * while a plain close leaves the claim action unrun.
 */
#include "map/navi/ui_completed_hotel.h"

#include "foundation/data/data_manager.h"
#include "foundation/tables/table_manager.h"
#include "foundation/utils/game_utils_hotels.h"
#include "map/tutorial/tutorial_map_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/localization/i18n_extension.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"

ENGINE_REGISTER_COMPONENT(UICompletedHotel);

void UICompletedHotel::Awake() {
  UIPopup::Awake();
  Instance = this;
}

void UICompletedHotel::InitEvents() {
  if (engine::Button* b = btnLetGo.get())
    b->onClick.AddListener(engine::Action<>(this, &UICompletedHotel::OnClickBtnLetGo));
}

void UICompletedHotel::Init(const MapData& hotel, int nextHotelId, std::function<void()> claimAction) {
  if (isInit) return;
  isInit = true;
  currentHotelData = hotel;
  claimRewardAction = std::move(claimAction);
  I18nParams params;
  params["HOTEL_NAME"] = GameUtils::GetHotelName(nextHotelId);
  if (engine::Text* t = txtContent.get()) t->text = I18nExtension::GetTextI18n("completed_hotel_content", params);
  TutorialMapManager* tutorials = TutorialMapManager::Instance();
  const auto& table = TableManager::Instance()->tableTutorialMap;
  if (!tutorials || !table) return;
  for (const TutorialData& row : table->configs) {
    if (row.save_key.value_or("") != kTutorialKey) continue;
    // Zero means the tutorial has not been finished yet. The row is set directly, so the location
    // and level tests of IsTutorialTrigger do not apply here.
    if (DataManager::Get()->tutorial.GetInt(kTutorialKey) == 0) {
      tutorials->tutorialMapData = row;
      tutorials->StartTutorial(nullptr);
    }
    return;
  }
}

void UICompletedHotel::OnClickBtnLetGo() {
  if (isHiding()) return;
  TutorialMapManager* tutorials = TutorialMapManager::Instance();
  // A running tutorial opens the list through its own step actions, so it is not opened here as
  // well.
  if (tutorials && !tutorials->IsRunning()) PopupManager::Instance()->OpenPopup(UIConstants::UINavi);
  hideCallBack = nullptr;
  // The action is moved out and cleared before it runs, so a call that leads back here cannot run
  // it twice. The explicit null is needed because a moved-from std::function has an unspecified
  // value.
  if (auto action = std::move(claimRewardAction)) {
    claimRewardAction = nullptr;
    action();
  }
  OnHideAnimation();
}

void UICompletedHotel::OnHide() {
  hideCallBack = nullptr;
  UIPopup::OnClickBtnClose();
}
