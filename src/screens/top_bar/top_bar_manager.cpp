/*
 * Creates the top bar and decides which of its groups show, at what sorting order and for which
 * hotel. Init has to succeed first; until then the calls that touch the bar skip it. Popups push a
 * TopBarConfig through the ShowTopBar variants, and UpdateTopBarConfig pops one and applies the
 * one below or the resting state.
 */
#include "screens/top_bar/top_bar_manager.h"

#include "foundation/utils/debug_utils.h"
#include "foundation/utils/game_utils_misc.h"
#include "platform/core/log.h"
#include "platform/templates/templates.h"
#include "platform/ui/rect_transform.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/top_bar/top_bar_controller.h"

namespace {

void Show(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->SetActive(shown);
}
// Switches the button's whole object, not just the component.
void Show(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

}  // namespace

void TopBarManager::Init() {
  if (isInited) return;
  engine::Object* bar = engine::Templates::Instantiate(UIConstants::UITopBar, PopupManager::Instance()->UiCanvas());
  TopBarController* controller = bar ? bar->GetComponent<TopBarController>() : nullptr;
  if (!controller) {
    engine::Log::Error("TopBarManager : " + UIConstants::UITopBar + " NULL");
    // An instance without the controller is removed, so that a later attempt does not leave two on
    // the canvas.
    if (bar) engine::DestroyImmediate(bar);
    return;
  }
  bar->transform()->set_localScale({1, 1, 1});
  engine::RectTransform* rect = engine::MakeRectTransform(bar);
  // Both anchors lie on the parent's top edge, from its left to its right end. A size delta of {0,
  // 50} therefore means the parent's full width and a height of 50, hanging down from the top
  // pivot.
  rect->set_anchorMin({0, 1});
  rect->set_anchorMax({1, 1});
  rect->set_pivot({0.5f, 1});
  rect->set_anchoredPosition({0, 0});
  rect->set_sizeDelta({0, 50});
  // Read after the layout is set, so x and y are the final ones and just z is flattened.
  engine::Vector3 local = rect->localPosition();
  rect->set_localPosition({local.x, local.y, 0});
  topBarController = controller;
  isInited = true;
}

void TopBarManager::ShowTopBar() {
  if (TopBarController* bar = topBarController.get()) bar->gameObject()->SetActive(true);
}

void TopBarManager::HideTopBar() {
  TopBarController* bar = topBarController.get();
  if (!bar) return;
  // Reset before hiding, so that a plain ShowTopBar later brings back the resting state.
  ResetDefault();
  bar->gameObject()->SetActive(false);
}

void TopBarManager::ResetDefault() {
  TopBarController* bar = topBarController.get();
  if (!bar) return;
  // Set before UpdateUi, which picks the coin balance and icon by it.
  bar->hotelId = -1;
  bar->SetOrderInLayer(1);
  Show(bar->coinRoot, true);
  Show(bar->gemRoot, true);
  Show(bar->heartRoot, true);
  Show(bar->btnSetting, true);
  Show(bar->btnAddGem, true);
  bar->UpdateUi();
}

void TopBarManager::ShowTopBarCustom(const TopBarConfig& config, bool addToList) {
  if (TopBarController* bar = topBarController.get()) {
    // Activated before the final UpdateUi, since the life routine does not start on an inactive
    // bar.
    if (!bar->gameObject()->activeSelf()) bar->gameObject()->SetActive(true);
    bar->SetOrderInLayer(PopupManager::GetSortingLayer(1));
    Show(bar->heartRoot, config.showHeart);
    Show(bar->coinRoot, config.showCoin);
    Show(bar->gemRoot, config.showGem);
    Show(bar->btnSetting, false);
    bar->hotelId = config.hotelId;
    Show(bar->btnAddGem, config.showAddGem);
    bar->UpdateUi();
  }
  DebugUtils::LogError(std::string("addToList : ") + (addToList ? "True" : "False"));
  // False when a pop applies a configuration again: it is still on the stack and must not be
  // pushed twice.
  if (addToList) topBarConfigs.push_back(config);
}

void TopBarManager::ShowTopBarCoinGem(bool showAddBtn, int hotelId) {
  TopBarConfig config;
  config.showCoin = true;
  config.showGem = true;
  config.hotelId = hotelId;
  config.showAddGem = showAddBtn;
  ShowTopBarCustom(config, true);
}

void TopBarManager::ShowTopBarGem(bool showAddBtn) {
  TopBarConfig config;
  config.showGem = true;
  config.showAddGem = showAddBtn;
  ShowTopBarCustom(config, true);
}

void TopBarManager::ShowTopBarCoin(int hotelId) {
  TopBarConfig config;
  config.showCoin = true;
  config.hotelId = hotelId;
  ShowTopBarCustom(config, true);
}

// With A and B stacked, the first call drops B and applies A; the second drops A and goes to the
// resting state, hidden during game play.
void TopBarManager::UpdateTopBarConfig() {
  if (topBarConfigs.empty()) return;
  topBarConfigs.pop_back();
  if (!topBarConfigs.empty()) {
    ShowTopBarCustom(topBarConfigs.back(), false);
    return;
  }
  if (GameUtils::InSceneGamePlay()) HideTopBar();
  if (TopBarController* bar = topBarController.get()) bar->hotelId = -1;
  ResetDefault();
}
