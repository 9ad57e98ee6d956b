#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/json/enum_names.h"
#include "platform/json/record.h"
#include "platform/templates/field_values.h"
#include "screens/localization/i18n_manager.h"

enum class FaceType { Girl = 0, Boy = 1 };
enum class FaceDirection { Left = 0, Right = 1 };

JSON_ENUM_NAMES(FaceType, "Girl", "Boy")
JSON_ENUM_NAMES(FaceDirection, "Left", "Right")

// The speech bubble of one tutorial step.
struct BubbleTutData {
  bool isShowTap = false;                // the tap-to-continue hint
  engine::Vector3 bubbleLocalPos;        // in the bubble layer
  engine::Vector3 bubbleScale{1, 1, 1};  // before the pop, which always ends at 1
  std::string keyContent;                // term without "Tutorial/"; empty: no text
  I18nParams dicMulti;                   // the term's parameters
  FaceType faceType = FaceType::Girl;
  FaceDirection faceDirection = FaceDirection::Left;

  JSON_FIELDS_BEGIN(BubbleTutData)
  JSON_FIELD(isShowTap)
  JSON_FIELD(bubbleLocalPos)
  JSON_FIELD(bubbleScale)
  JSON_FIELD(keyContent)
  JSON_FIELD(dicMulti)
  JSON_FIELD(faceType)
  JSON_FIELD(faceDirection)
  JSON_FIELDS_END
};
