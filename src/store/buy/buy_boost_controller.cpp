/*
 * Fills a popup from one booster row and sells that package for gems. Init copies the row into
 * boostData, which the buy handler reads later, so the sale uses the same values the labels were
 * filled from. A purchase ends through OnClickBtnClose, like a tap on the close button; both ways
 * of closing call the base popup first and then update the top bar that OnShow changed.
 */
#include "store/buy/buy_boost_controller.h"

#include "foundation/currency/currency_manager.h"
#include "foundation/tables/table_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/localization/i18n_extension.h"
#include "screens/resources/common_resources.h"
#include "screens/top_bar/top_bar_manager.h"
#include "screens/ui_utils/ui_utils_openers.h"

ENGINE_REGISTER_COMPONENT(BuyBoostController);

namespace {
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
}
}  // namespace

void BuyBoostController::Init(BoostType type) {
  boostType = type;
  TableManager* tables = TableManager::Current();
  const BoostData* row =
      tables && tables->tableBooster ? tables->tableBooster->GetBoostData(static_cast<int>(type)) : nullptr;
  // Without a table or a row the labels keep their content and boostData is not set, which
  // OnClickBtnBuy takes as nothing to sell.
  if (!row) return;
  boostData = *row;
  SetText(txtTitle, I18nExtension::GetTextI18n(row->name.value_or("")));
  if (engine::Image* icon = imgIcon.get()) {
    if (auto sprite = CommonResources::GetSpriteCommonAtlas(row->img.value_or(""))) {
      icon->sprite = sprite;
      // White shows the sprite in its own colours; the image keeps its alpha.
      icon->color = {1, 1, 1, icon->color.a};
    }
  }
  SetText(txtDes, I18nExtension::GetTextI18n(row->des.value_or("")));
  SetText(txtQuantity, "x" + std::to_string(row->quantity));
  SetText(txtPrice, std::to_string(row->cost));
}

void BuyBoostController::OnShow() {
  UIPopup::OnShow();
  TopBarManager::Instance()->ShowTopBarGem(false);
}

void BuyBoostController::InitEvents() {
  if (engine::Button* b = btnBuy.get())
    b->onClick.AddListener(engine::Action<>(this, &BuyBoostController::OnClickBtnBuy));
}

void BuyBoostController::OnClickBtnBuy() {
  // isHiding also keeps a second tap during the hide from paying again.
  if (!boostData || isHiding()) return;
  // Gems equal to the cost are enough: 50 gems buy a package that costs 50.
  if (CurrencyManager::GetGem() < boostData->cost) {
    UIUtils::OpenSmallIAP(boostData->cost);
    return;
  }
  CurrencyManager::AddBooster(boostType, boostData->quantity, true, nullptr, CURRENCY_CHANGE_TYPE::EARN);
  CurrencyManager::CostGem(boostData->cost);
  OnClickBtnClose();
}

void BuyBoostController::OnClickBtnClose() {
  if (isHiding()) return;  // one close pops the top bar once
  UIPopup::OnClickBtnClose();
  TopBarManager::Instance()->UpdateTopBarConfig();
}

void BuyBoostController::OnClickBtnOutSide() {
  if (isHiding()) return;
  UIPopup::OnClickBtnOutSide();
  TopBarManager::Instance()->UpdateTopBarConfig();
}
