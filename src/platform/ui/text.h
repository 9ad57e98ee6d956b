#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace engine {

// A text label: UTF-8 text at a font size, laid out inside the object's rect
// (its width and height) by `alignment`.
class Text : public Graphic {
 public:
  Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;

  JSON_FIELDS_BEGIN(Text)
  JSON_BASE(Graphic)
  JSON_FIELD(text)
  JSON_FIELD(fontSize)
  JSON_FIELD(alignment)
  JSON_FIELDS_END

  void Describe(DrawItem& item) const override;
};

}  // namespace engine
