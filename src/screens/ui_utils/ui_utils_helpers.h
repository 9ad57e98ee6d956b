#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace engine {
class Text;
class Image;
class Object;
class ScrollRect;
class Transform;
}  // namespace engine

// Small helpers of the screens: reward count prefixes, colours, count
// animations, transforms and scroll views.
namespace UIUtils {

inline const std::string ITEM_COIN_GEM_PREFIX = "";
inline const std::string ITEM_BOOST_PREFIX = "x";
inline const std::string ITEM_HEART_PREFIX = "x";

// The text written before a reward's count, by reward kind.
std::string GetItemPrefix(int type);
// A colour of four bytes.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(Color32, Color32) = default;
  engine::Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};
// Characters 1-2, 3-4 and 5-6 as hexadecimal bytes give red, green and
// blue ("FF8000"); alpha 255; further characters are ignored. A pair that is
// missing or not hexadecimal gives 0.
Color32 HexToColor(const std::string& hex);
// Replaces only the alpha of the colour (the integer forms take 0 or 1).
void SetAlpha(engine::Text* text, int alpha);
void SetAlpha(engine::Text* text, float alpha);
void SetAlpha(engine::Image* image, int alpha);
void SetAlpha(engine::Image* image, float alpha);
// Counts the label from `countFrom` to `countTo` in real time, showing
// `strAdd` and the value; `callBack` at the end. The tween belongs to the label.
engine::Tween OnPlayCountAnimation(int countFrom, int countTo, double timeCount, engine::Text* txtCount,
                                   const std::string& strAdd, std::function<void()> callBack);
engine::Tween CountFloatValue(float from, float to, double time, std::function<void(float)> onProgress,
                              std::function<void()> onFinish);
// Scrolls the content so that `target` comes into view (no clamping).
void ScrollRectFocusTo(engine::ScrollRect* scorllRect, engine::Object* target);
// Destroys every child of `rectContent`.
void Destroy(engine::Object* rectContent);
// Local position zero, scale one, no rotation.
void Reset(engine::Transform* transform);

}  // namespace UIUtils
