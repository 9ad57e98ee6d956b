#pragma once

#include <string>

#include "platform/engine/engine.h"
#include "platform/json/record.h"

namespace GamePlay {

// A spot a tutorial step can highlight by name.
class GetWorldPos : public engine::Component {
 public:
  std::string nameCode;

  JSON_FIELDS_BEGIN(GetWorldPos)
  JSON_FIELD(nameCode)
  JSON_FIELDS_END
};

// A note for the authors of a template; no behaviour.
class JustNote : public engine::Component {
 public:
  std::string note;

  JSON_FIELDS_BEGIN(JustNote)
  JSON_FIELD(note)
  JSON_FIELDS_END
};

}  // namespace GamePlay
