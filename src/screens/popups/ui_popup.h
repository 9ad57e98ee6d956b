#pragma once

#include <any>
#include <functional>
#include <string>

#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/ui/canvas.h"
#include "screens/popups/ui_base.h"

// Base of every popup: an interface template opened by PopupManager under
// its resource path. Opening runs Init and then the show step; closing runs
// the hide animation, leaves the popup table and then the hide callback.
class UIPopup : public UIBase {
 public:
  engine::Ref<engine::Object> root;  // the body the show and hide animations scale; optional

  JSON_FIELDS_BEGIN(UIPopup)
  JSON_BASE(UIBase)
  JSON_FIELD(root)
  JSON_FIELDS_END

  std::function<void()> hideCallBack;  // run once the popup has closed
  std::function<void()> showCallBack;  // run when the show animation has finished
  std::any args;                       // the opener's argument record
  std::string suffixName;
  engine::Ref<engine::Canvas> canvas;  // the canvas on the popup's own object
  std::string popupName;               // the resource path it was opened with

  // The argument record as `T`, or nothing when it is absent or of another type.
  template <class T>
  const T* ArgsAs() const {
    return std::any_cast<T>(&args);
  }

  // The virtual operations, in the order subclasses meet them. Awake is the
  // creation step, Start the first-frame step, OnDestroy the teardown.
  virtual void InitEvents() {}
  virtual void OnShow();
  virtual void Init(std::string popupName, std::any args, std::function<void()> hideCallBack,
                    std::function<void()> showCallBack, std::string suffixName);
  virtual void OnClickBtnOutSide();
  virtual void OnClickBtnClose();
  virtual void OnShowAnimation();
  virtual void OnHideAnimation();
  virtual void SetHideCallBack();
  virtual void SetShowCallBack();

  // Closes at once: no animation, no sound, no hide callback.
  void Release();
  void SetOnHideCallBack(std::function<void()> callBack) { hideCallBack = std::move(callBack); }

  // The hide animation has started (or the popup has been closed).
  bool isHiding() const { return hiding_; }
  // The popup manager has closed it; nothing it had pending runs any more.
  bool isClosed() const { return closed_; }
  // Called by the popup manager when it takes the popup off screen: its
  // tweens and timers stop here, not at the end of the frame, so none of
  // them can run a callback (or close a newer popup under its key) later.
  void MarkClosed();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Subclasses that give the close button a listener of their own clear it,
  // so the first-frame step does not bind the base close on top.
  bool bindCloseButton = true;

 private:
  void ClickOutSide() { OnClickBtnOutSide(); }
  void ClickClose() { OnClickBtnClose(); }

  bool hiding_ = false;
  bool closed_ = false;
};
