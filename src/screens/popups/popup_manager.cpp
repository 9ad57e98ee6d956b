/*
 * Creates popups under one shared canvas and takes them off screen at once, tracking the open ones
 * in a table keyed by name plus suffix. OpenPopup instantiates the template, hands over the
 * arguments, runs the show step and records the popup last. Both closing methods take entries out
 * of the table before CloseNow marks and destroys the popup. An animated close starts in the popup
 * itself and reaches ClosePopups when its animation ends.
 */
#include "screens/popups/popup_manager.h"

#include <vector>

#include "foundation/utils/debug_utils.h"
#include "platform/core/log.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "screens/popups/ui_popup.h"

ENGINE_REGISTER_COMPONENT(PopupManager);

namespace {

void CloseNow(UIPopup* popup) {
  if (!popup) return;
  // Marking comes before destruction so that tweens and coroutines stop while the popup's parts
  // can still be reached.
  popup->MarkClosed();
  engine::Destroy(popup->gameObject());
}

bool IsShown(const engine::Ref<UIPopup>& popup) {
  UIPopup* p = popup.get();
  return p && !p->gameObject()->isDestroying() && p->gameObject()->activeInHierarchy();
}

}  // namespace

engine::Object* PopupManager::UiCanvas() {
  if (engine::Object* canvas = uiCanvas.get()) return canvas;
  engine::Object* object = engine::NewObject("UICanvas");
  engine::MakeRectTransform(object);
  engine::DontDestroyOnLoad(object);
  object->AddComponent<engine::Canvas>()->sortingLayerName = "UILayer";
  auto* scaler = object->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
  // A 540 by 960 screen has the same shape as this reference, so the interface is drawn there at
  // half size.
  scaler->referenceResolution = {1080, 1920};
  uiCanvas = object;
  return object;
}

UIPopup* PopupManager::OpenPopup(const std::string& popupName, const std::function<void(UIPopup*)>& onLoaded,
                                 std::any args, std::function<void()> showCallBack, std::function<void()> hideCallBack,
                                 const std::string& suffixName) {
  DebugUtils::LogError("name : " + popupName);
  auto asset = engine::Templates::Load(popupName);
  engine::Object* copy = asset ? engine::Templates::Instantiate(*asset, UiCanvas()) : nullptr;
  UIPopup* popup = copy ? copy->GetComponent<UIPopup>() : nullptr;
  if (!popup) {
    engine::Log::Error("LoadPopup : " + popupName + " NULL");
    // The template was instantiated but carries no UIPopup, so the copy is removed rather than
    // left on the canvas.
    if (copy) engine::DestroyImmediate(copy);
    return nullptr;
  }
  engine::Transform* t = copy->transform();
  t->set_localPosition({0, 0, 0});
  t->set_localScale({1, 1, 1});
  t->set_localAngle(0);

  // Init takes the hide callback before the show callback, the reverse of OpenPopup. Both have the
  // same type, so a swap would still compile.
  popup->Init(popupName, std::move(args), std::move(hideCallBack), std::move(showCallBack), suffixName);
  popup->OnShow();
  if (onLoaded) onLoaded(popup);
  // Recorded last: while OnShow and onLoaded run, the key is still free or still names an earlier
  // popup.
  uiPool[popupName + suffixName] = popup;
  return popup;
}

void PopupManager::ClosePopups(const std::string& popupName, UIPopup* uiPopup, const std::string& suffixName) {
  auto it = uiPool.find(popupName + suffixName);
  // A null uiPopup accepts whatever is under the key. An entry whose popup is already gone also
  // matches, so it is erased and the given popup closed.
  if (it != uiPool.end() && (!uiPopup || it->second.get() == uiPopup || !it->second)) {
    UIPopup* entry = it->second.get();
    uiPool.erase(it);
    CloseNow(entry ? entry : uiPopup);
    return;
  }
  CloseNow(uiPopup);
}

void PopupManager::CloseAllPopups() {
  // The entries move to a local table, so the loop does not depend on uiPool while popups close.
  // The clear gives the moved-from map a definite empty state.
  auto pool = std::move(uiPool);
  uiPool.clear();
  for (auto& [key, popup] : pool) CloseNow(popup.get());
}

bool PopupManager::IsActivePopup(const std::string& popupName) const {
  auto it = uiPool.find(popupName);
  return it != uiPool.end() && IsShown(it->second);
}

bool PopupManager::IsNoActivePopup() const {
  for (const auto& [key, popup] : uiPool)
    if (IsShown(popup)) return false;
  // Also true for an empty table, or when the entries left are inactive or being destroyed.
  return true;
}

int PopupManager::GetSortingLayer(int delta) {
  // With the counter at 2, a delta of 3 stores and returns 5; a delta of 0 just reads it.
  sortingOrder.get() += delta;
  return sortingOrder.get();
}
