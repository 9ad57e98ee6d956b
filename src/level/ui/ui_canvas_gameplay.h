#pragma once

#include "foundation/singleton/singleton_persistent.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"

namespace GamePlay {

// The in-level canvas, kept for the run: the top bar, the hand buttons and
// the booster bar, shown at each level set-up and hidden at each reset.
class UiCanvasGameplay : public SingletonPersistent<UiCanvasGameplay> {
 public:
  engine::Ref<engine::Object> topBar;
  engine::Ref<engine::Object> handUi;
  engine::Ref<engine::Object> boostGamePlay;

  JSON_FIELDS_BEGIN(UiCanvasGameplay)
  JSON_FIELD(topBar)
  JSON_FIELD(handUi)
  JSON_FIELD(boostGamePlay)
  JSON_FIELDS_END

  void ShowCanvas() { SetShown(true); }
  void HideCanvas() { SetShown(false); }

 private:
  void SetShown(bool shown);
};

}  // namespace GamePlay
