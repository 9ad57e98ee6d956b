#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"

// A localised label that stays where it was put until the player touches it.
class HintText : public engine::Component, public engine::IPointerDownHandler {
 public:
  static inline const std::string TemplatePath = "Prefabs/UI/Common/UIHintText";

  engine::Ref<engine::Button> btnClick;  // covers the hint
  engine::Ref<engine::Text> txtMsg;

  JSON_FIELDS_BEGIN(HintText)
  JSON_FIELD(btnClick)
  JSON_FIELD(txtMsg)
  JSON_FIELDS_END

  std::function<void()> onHide;   // never set, never run
  std::function<void()> onClick;  // never set, never run

  // A new hint under `parent` at `localPos`; `onClick` and `onHide` are not
  // kept. Nothing when the template is missing.
  static HintText* Create(engine::Object* parent, engine::Vector3 localPos, const std::string& msg,
                          std::function<void()> onClick = nullptr, std::function<void()> onHide = nullptr);
  // The translation of `msg`, or `msg` itself when it is a ready text.
  void SetText(const std::string& msg);
  void SetPos(engine::Object* parent, engine::Vector3 localPos);
  void Release();
  void OnClickBtn() { Release(); }
  // Any press on the hint removes it, click or not.
  void OnPointerDown(engine::PointerEventData& data) override { Release(); }

 protected:
  void Start() override;
};
