/*
 * Places a translated label under a given parent and destroys it when touched. Create builds it
 * from the template, and Start later connects the button; the click and the pointer press both end
 * in Release, which destroys the whole object.
 */
#include "screens/tips/hint_text.h"

#include "platform/engine/engine.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "screens/localization/i18n_extension.h"
#include "screens/ui_utils/ui_utils_helpers.h"

ENGINE_REGISTER_COMPONENT(HintText);

HintText* HintText::Create(engine::Object* parent, engine::Vector3 localPos, const std::string& msg,
                           std::function<void()> onClick, std::function<void()> onHide) {
  engine::Object* hint = engine::Templates::Instantiate(TemplatePath, parent);
  HintText* component = hint ? hint->GetComponent<HintText>() : nullptr;
  if (!component) {
    // An instance without the component could not be released by touch, so it is removed before
    // null is returned.
    if (hint) engine::Destroy(hint);
    return nullptr;
  }
  // The reset comes first so that the position set after it is the one that stays.
  UIUtils::Reset(hint->transform());
  hint->transform()->set_localPosition(localPos);
  hint->SetActive(true);
  component->SetText(msg);
  return component;
}

void HintText::Start() {
  if (engine::Button* b = btnClick.get()) b->onClick.AddListener(engine::Action<>(this, &HintText::OnClickBtn));
}

void HintText::SetText(const std::string& msg) {
  if (engine::Text* label = txtMsg.get()) label->text = I18nExtension::GetTextI18n(msg);
}

void HintText::SetPos(engine::Object* parent, engine::Vector3 localPos) {
  // The position is local, so the new parent has to be in place before it is set.
  gameObject()->SetParent(parent);
  UIUtils::Reset(transform());
  transform()->set_localPosition(localPos);
}

void HintText::Release() { engine::Destroy(gameObject()); }
