/*
 * Connects the button's click to a handler that checks for the internet and then passes the pack
 * and the current hotel to StarterPackManager.
 */
#include "store/starter_pack/starter_pack_button.h"

#include "foundation/utils/game_utils_misc.h"
#include "level/game_play_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/ui_utils/ui_utils_msg_box.h"
#include "store/starter_pack/starter_pack_manager.h"

ENGINE_REGISTER_COMPONENT(StarterPackButton);

void StarterPackButton::Awake() {
  if (engine::Button* b = btnStarterPack.get())
    b->onClick.AddListener(engine::Action<>(this, &StarterPackButton::OnClickBtnStarterPack));
}

void StarterPackButton::OnClickBtnStarterPack() {
  if (!GameUtils::HasInternet()) {
    UIUtils::NoInternetConnection();
    return;
  }
  // Both values are read at the press, so a changed pack or hotel needs no new listener.
  StarterPackManager::OpenPopup(type, *GamePlay::GamePlayManager::currentHotel);
}
