/*
 * Shows a short-lived message that slides in one direction and then disappears. Create
 * instantiates the template and passes its arguments to Init, which attaches the tip, translates
 * and sizes the label and starts the tween. The tween's completion runs the end action and
 * destroys the tip, so callers get no handle to it.
 */
#include "screens/tips/tip_text.h"

#include "platform/engine/engine.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "screens/localization/i18n_extension.h"
#include "screens/popups/popup_manager.h"
#include "screens/ui_utils/ui_utils_helpers.h"

ENGINE_REGISTER_COMPONENT(TipText);

void TipText::Create(engine::Transform* worldPoint, TipDirection direction, const std::string& msg,
                     std::function<void()> onInit, std::function<void()> onEnd,
                     const std::optional<I18nParams>& textParams, float textWidth, float textHeight, float marginPosX,
                     float marginPosY, bool disableBestFit) {
  engine::Object* tip = engine::Templates::Instantiate(TemplatePath);
  TipText* component = tip ? tip->GetComponent<TipText>() : nullptr;
  if (!component) {
    // An instance without the component has nothing to animate or end it, so it is destroyed at
    // once.
    if (tip) engine::Destroy(tip);
    return;
  }
  component->Init(worldPoint, direction, msg, nullptr, std::move(onEnd), textParams, textWidth, textHeight, marginPosX,
                  marginPosY, disableBestFit);
}

void TipText::Init(engine::Transform* worldPoint, TipDirection direction, const std::string& msg,
                   std::function<void()> onInit, std::function<void()> onEnd,
                   const std::optional<I18nParams>& textParams, float textWidth, float textHeight, float marginPosX,
                   float marginPosY, bool disableBestFit) {
  // Without a world point the tip is attached to the popup manager's canvas.
  engine::Object* parent = worldPoint ? worldPoint->gameObject() : PopupManager::Instance()->UiCanvas();
  gameObject()->SetParent(parent);
  UIUtils::Reset(transform());
  engine::Vector3 world = transform()->position();
  transform()->set_localPosition({world.x + marginPosX, world.y + marginPosY, 0});

  engine::Text* label = txtMsg.get();
  if (!label) return;
  I18nExtension::SetTextI18n(label, msg, textParams);
  if (engine::RectTransform* rect = label->rectTransform()) {
    // A size of -1 keeps the label's own, each axis by itself: a width of 300 with a height of -1
    // changes the width only.
    if (textWidth != -1) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, textWidth);
    if (textHeight != -1) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, textHeight);
    // The target is relative to where the label stands after sizing. With y at 10 and a deltaPos
    // of 50, Up would end at 60 and Down at -40, x being unchanged.
    engine::Vector2 to = rect->anchoredPosition();
    switch (direction) {
      case TipDirection::Up:
        to.y += deltaPos;
        break;
      case TipDirection::Down:
        to.y -= deltaPos;
        break;
      case TipDirection::Right:
        to.x += deltaPos;
        break;
      // Left is handled here, together with any value outside the enum's names.
      default:
        to.x -= deltaPos;
        break;
    }
    // The label moves while the tip object stays in place. The end action runs before the tip is
    // destroyed, and it runs even if the tip is already gone, since only the destruction depends
    // on the reference.
    engine::Tweens::AnchorPos(label->gameObject(), to, timeTween)
        .OnComplete([self = engine::Ref<TipText>(this), onEnd = std::move(onEnd)] {
          if (onEnd) onEnd();
          if (TipText* tip = self.get()) engine::Destroy(tip->gameObject());
        });
  }
}
