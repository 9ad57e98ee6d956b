/*
 * Turns a mask shape into its shader name and works out which shape results when one more hole
 * joins.
 */
#include "screens/tutorial/ui_focus_types.h"

#include <iterator>

namespace UIFocusShapes {

const char* ShaderName(UIFocusShaderType shape) {
  // Indexed by the enum's numeric value, so the entries must keep the order of UIFocusShaderType;
  // a value past the end falls back to the first name.
  static constexpr const char* kNames[] = {"UI/Default",         "UI/Mask_Circle",    "UI/Mask_Rect",
                                           "UI/Mask_CircleRect", "UI/Mask_TwoCircle", "UI/Mask_Full"};
  const auto index = static_cast<size_t>(shape);
  return index < std::size(kNames) ? kNames[index] : kNames[0];
}

UIFocusShaderType Combine(UIFocusShaderType current, UIFocusType type) {
  const bool circle = IsCircle(type);
  switch (current) {
    case UIFocusShaderType::NONE:
      return circle ? UIFocusShaderType::Circle : UIFocusShaderType::Rect;
    case UIFocusShaderType::Circle:
      return circle ? UIFocusShaderType::TwoCircle : UIFocusShaderType::Circle_Rect;
    case UIFocusShaderType::Rect:
      return circle ? UIFocusShaderType::Circle_Rect : UIFocusShaderType::Full;
    default:
      // Two-hole shapes are final.
      return current;
  }
}

}  // namespace UIFocusShapes
