/*
 * Gives each booster button a link back to this controller and shares one hint label among the
 * locked ones. The label is created on the first request and afterwards only moved, refilled,
 * hidden or shown again.
 */
#include "map/level_goal/booster_controller.h"

#include <string>

#include "foundation/utils/game_utils_hotels.h"
#include "platform/templates/component_registry.h"
#include "screens/localization/i18n_extension.h"

ENGINE_REGISTER_COMPONENT(BoosterController);

void BoosterController::Start() {
  for (const auto& button : {superStaff, superMachine, doubleIncome})
    if (BoosterButton* b = button.get()) b->InitParent(this);
}

void BoosterController::CreateHintText(BoosterButton* button, const BoostData& data) {
  HintText* hint = hintText.get();
  BoosterButton* current = currentClickButton.get();
  // Buttons are matched by booster type. Clearing currentClickButton together with hiding the
  // label lets the next tap on the same button show it again.
  if (hint && current && current->type == button->type) {
    hint->gameObject()->SetActive(false);
    currentClickButton.reset();
    return;
  }
  I18nParams params;
  params["LEVEL"] = std::to_string(data.unlockAtLvl);
  params["HOTEL_NAME"] = GameUtils::GetHotelName(data.hotelId);
  const std::string text = I18nExtension::GetTextI18n("Booster/unlock_at", params);
  if (hint) {
    currentClickButton = button;
    hint->SetPos(button->gameObject(), {0, 80, 0});
    hint->SetText(text);
    hint->gameObject()->SetActive(true);
    return;
  }
  hintText = HintText::Create(button->gameObject(), {0, 90, 0}, text);
}
