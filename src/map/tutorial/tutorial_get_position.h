#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/json/record.h"

// A named place a map tutorial step can point its focus hole at.
class TutorialGetPosition : public engine::Component {
 public:
  std::string objectName;

  JSON_FIELDS_BEGIN(TutorialGetPosition)
  JSON_FIELD(objectName)
  JSON_FIELDS_END

  // The middle of the object's rect (whatever its pivot), else its position.
  engine::Vector3 GetWorldPos() const;
};
