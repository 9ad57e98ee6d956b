/*
 * Copies the label's content and settings into a draw item of kind Text.
 */
#include "platform/ui/text.h"

namespace engine {

void Text::Describe(DrawItem& item) const {
  item.kind = DrawItem::Kind::Text;
  item.text = text;
  item.fontSize = fontSize;
  item.alignment = alignment;
}

}  // namespace engine
