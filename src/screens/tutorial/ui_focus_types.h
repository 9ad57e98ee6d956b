#pragma once

#include "platform/json/enum_names.h"

// The kind and slot of a focus hole; the value keys the frame images and
// the action tables. Circles up to 2, rectangles above; slot = value % 3.
enum class UIFocusType { Circle1 = 0, Circle2 = 1, Circle3 = 2, Rect1 = 3, Rect2 = 4, Rect3 = 5 };

// The mask shape on the overlay's cover.
enum class UIFocusShaderType { NONE = 0, Circle = 1, Rect = 2, Circle_Rect = 3, TwoCircle = 4, Full = 5 };

// Where the hand sits relative to the hole centre.
enum class UIFocusHandDirection { BOTTOM_RIGHT = 0, BOTTOM_LEFT = 1, TOP_LEFT = 2, TOP_RIGHT = 3 };

enum class UIFocusHandAnim { NONE = 0, CLICK = 1, DOUBLE_CLICK = 2 };

JSON_ENUM_NAMES(UIFocusType, "Circle1", "Circle2", "Circle3", "Rect1", "Rect2", "Rect3")
JSON_ENUM_NAMES(UIFocusShaderType, "NONE", "Circle", "Rect", "Circle_Rect", "TwoCircle", "Full")
JSON_ENUM_NAMES(UIFocusHandDirection, "BOTTOM_RIGHT", "BOTTOM_LEFT", "TOP_LEFT", "TOP_RIGHT")
JSON_ENUM_NAMES(UIFocusHandAnim, "NONE", "CLICK", "DOUBLE_CLICK")

namespace UIFocusShapes {

inline bool IsCircle(UIFocusType type) { return static_cast<int>(type) <= 2; }
inline int Slot(UIFocusType type) { return static_cast<int>(type) % 3; }
// The shader name of a mask shape.
const char* ShaderName(UIFocusShaderType shape);
// The shape after a hole of `type` joins `current`: one hole becomes Circle
// or Rect, two become TwoCircle, Circle_Rect or Full; a shape of two holes
// stays as it is.
UIFocusShaderType Combine(UIFocusShaderType current, UIFocusType type);

}  // namespace UIFocusShapes
