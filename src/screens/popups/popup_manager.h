#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>

#include "foundation/singleton/singleton_persistent.h"
#include "platform/engine/entity.h"
#include "platform/engine/run_static.h"
#include "platform/graphics/camera.h"
#include "platform/json/record.h"

class UIPopup;

// Opens popups from their templates under one persistent canvas, keeps the
// table of open popups (keyed by name + suffix) and the one sorting counter.
class PopupManager : public SingletonPersistent<PopupManager> {
 public:
  // The global sorting counter: every popup show adds 1 before taking it;
  // nothing ever lowers it.
  static inline engine::RunStatic<int> sortingOrder{[] { return 2; }};

  std::map<std::string, engine::Ref<UIPopup>> uiPool;
  engine::Ref<engine::Object> uiCanvas;  // popups, the top bar, tips and the reward box live here
  engine::Ref<engine::Camera> uiCamera;  // kept for the start scene's set-up; nothing reads it

  JSON_FIELDS_BEGIN(PopupManager)
  JSON_FIELD(uiCanvas)
  JSON_FIELD(uiCamera)
  JSON_FIELDS_END

  // The persistent canvas; one is made (a screen overlay kept across loads)
  // when the start scene has not handed one over.
  engine::Object* UiCanvas();

  // Synchronous: when it returns the popup exists, is shown, was handed to
  // `onLoaded` and is in the table. A missing template logs one line and
  // opens nothing. A second popup under a key already in the table takes
  // the entry; the earlier one stays on screen until it closes itself.
  UIPopup* OpenPopup(const std::string& popupName, const std::function<void(UIPopup*)>& onLoaded = nullptr,
                     std::any args = {}, std::function<void()> showCallBack = nullptr,
                     std::function<void()> hideCallBack = nullptr, const std::string& suffixName = "");
  // Closes at once, without animation or callback, the popup under
  // `popupName` + `suffixName`; else the given popup. When the given popup
  // is not the one under the key (a newer popup took it), only the given
  // popup closes and the entry stays.
  void ClosePopups(const std::string& popupName, UIPopup* uiPopup, const std::string& suffixName);
  // Destroys every open popup at once (no animation, sound or callback).
  void CloseAllPopups();
  // An entry under exactly `popupName` (no suffix) that exists and is active.
  bool IsActivePopup(const std::string& popupName) const;
  bool IsNoActivePopup() const;
  // Adds `delta` to the sorting counter and returns the new value.
  static int GetSortingLayer(int delta);
};
