#include "screens/tutorial/ui_focus_types.h"

namespace UIFocusShapes {

const char* ShaderName(UIFocusShaderType shape) {
  switch (shape) {
    case UIFocusShaderType::Circle:
      return "UI/Mask_Circle";
    case UIFocusShaderType::Rect:
      return "UI/Mask_Rect";
    case UIFocusShaderType::Circle_Rect:
      return "UI/Mask_CircleRect";
    case UIFocusShaderType::TwoCircle:
      return "UI/Mask_TwoCircle";
    case UIFocusShaderType::Full:
      return "UI/Mask_Full";
    default:
      return "UI/Default";
  }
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
      return current;
  }
}

}  // namespace UIFocusShapes
