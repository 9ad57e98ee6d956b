#pragma once

#include "platform/engine/entity.h"
#include "platform/engine/run_static.h"
#include "screens/popups/ui_popup.h"

// The shop popup. Minimal until the shop is built: it knows its open
// instance and takes the call that fills it.
class ShopController : public UIPopup {
 public:
  JSON_FIELDS_BEGIN(ShopController)
  JSON_BASE(UIPopup)
  JSON_FIELDS_END

  // The shop popup while it exists, else nothing.
  static ShopController* Instance() { return instance.get().get(); }

  // Fills the cards (only the first call does); the flag goes to the card list.
  void Init(bool hideShowMoreBtn);

  int initCalls = 0;
  bool hideShowMoreBtn = false;

 protected:
  void Awake() override;

 private:
  static inline engine::RunStatic<engine::Ref<ShopController>> instance;
};
