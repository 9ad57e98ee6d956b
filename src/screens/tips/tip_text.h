#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/ui/text.h"
#include "screens/localization/i18n_manager.h"
#include "screens/tips/tip_direction.h"

namespace engine {
class Transform;
}

// A localised tip that drifts a short way and removes itself.
class TipText : public engine::Component {
 public:
  static inline const std::string TemplatePath = "Prefabs/UI/Common/UITips";

  float deltaPos = 40;  // drift distance in the label's anchored units
  float timeTween = 1;  // drift duration in seconds
  engine::Ref<engine::Text> txtMsg;

  JSON_FIELDS_BEGIN(TipText)
  JSON_FIELD(deltaPos)
  JSON_FIELD(timeTween)
  JSON_FIELD(txtMsg)
  JSON_FIELDS_END

  // A new tip at `worldPoint` (the popup canvas when absent). `onInit` and
  // `disableBestFit` have no effect; sizes of -1 keep the template's.
  static void Create(engine::Transform* worldPoint, TipDirection direction, const std::string& msg,
                     std::function<void()> onInit = nullptr, std::function<void()> onEnd = nullptr,
                     const std::optional<I18nParams>& textParams = std::nullopt, float textWidth = -1,
                     float textHeight = -1, float marginPosX = 0, float marginPosY = 0, bool disableBestFit = false);

  void Init(engine::Transform* worldPoint, TipDirection direction, const std::string& msg, std::function<void()> onInit,
            std::function<void()> onEnd, const std::optional<I18nParams>& textParams, float textWidth, float textHeight,
            float marginPosX, float marginPosY, bool disableBestFit);
};
