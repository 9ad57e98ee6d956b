/*
 * Gives the screens small stateless helpers for reward prefixes, colours, counting tweens,
 * scrolling and transform resets. The two counting functions share one pattern: a heap value that
 * the tween writes and the update action reads, with an optional action at completion. The helpers
 * that take scene objects accept null and then do nothing, except that a count without a label
 * still runs to its end.
 */
#include "screens/ui_utils/ui_utils_helpers.h"

#include <memory>

#include "foundation/rewards/reward_type.h"
#include "foundation/utils/debug_utils.h"
#include "platform/engine/engine.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace UIUtils {

std::string GetItemPrefix(int type) {
  if (type == static_cast<int>(RewardType::Coin) || type == static_cast<int>(RewardType::Gem))
    return ITEM_COIN_GEM_PREFIX;
  // Both ends are included, so this test relies on the boost rewards staying contiguous between
  // these two enum values.
  if (type >= static_cast<int>(RewardType::SuperStaff) && type <= static_cast<int>(RewardType::DoubleIncome))
    return ITEM_BOOST_PREFIX;
  if (type == static_cast<int>(RewardType::InfiniteLives)) return ITEM_HEART_PREFIX;
  return "";
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

uint8_t HexByte(const std::string& hex, size_t at) {
  // A pair needs both characters: for "FF8" the byte at 2 is 0, because 2 + 1 is not below the
  // length 3.
  if (at + 1 >= hex.size()) return 0;
  int hi = HexDigit(hex[at]);
  int lo = HexDigit(hex[at + 1]);
  // One bad digit zeroes the whole pair, so "G1" gives 0 and not 1; "80" gives 8 * 16 + 0 = 128.
  return hi < 0 || lo < 0 ? 0 : static_cast<uint8_t>(hi * 16 + lo);
}

}  // namespace

Color32 HexToColor(const std::string& hex) { return {HexByte(hex, 0), HexByte(hex, 2), HexByte(hex, 4), 255}; }

void SetAlpha(engine::Text* text, int alpha) { SetAlpha(text, static_cast<float>(alpha)); }
void SetAlpha(engine::Text* text, float alpha) {
  if (text) text->color.a = alpha;
}
void SetAlpha(engine::Image* image, int alpha) { SetAlpha(image, static_cast<float>(alpha)); }
void SetAlpha(engine::Image* image, float alpha) {
  if (image) image->color.a = alpha;
}

engine::Tween OnPlayCountAnimation(int countFrom, int countTo, double timeCount, engine::Text* txtCount,
                                   const std::string& strAdd, std::function<void()> callBack) {
  // Shared ownership keeps the counter alive for the tween's lambdas, which run after this
  // function has returned.
  auto value = std::make_shared<int>(countFrom);
  // The update action looks the label up through this reference on each step, so a label that is
  // gone is skipped instead of dereferenced.
  engine::Ref<engine::Text> label = txtCount;
  engine::Tween tween = engine::Tweens::ToInt(
      txtCount, [value] { return *value; }, [value](int v) { *value = v; }, countTo, timeCount);
  tween.SetUpdate(true)
      .OnUpdate([label, value, strAdd] {
        if (engine::Text* t = label.get()) t->text = strAdd + std::to_string(*value);
      })
      .OnComplete([callBack = std::move(callBack)] {
        if (callBack) callBack();
      });
  return tween;
}

engine::Tween CountFloatValue(float from, float to, double time, std::function<void(float)> onProgress,
                              std::function<void()> onFinish) {
  auto value = std::make_shared<float>(from);
  // No target object ties this tween to a lifetime, so whatever the two actions capture must stay
  // valid until it ends.
  engine::Tween tween = engine::Tweens::To(
      nullptr, [value] { return *value; }, [value](float v) { *value = v; }, to, time);
  tween.SetUpdate(true)
      .OnUpdate([value, onProgress = std::move(onProgress)] {
        if (onProgress) onProgress(*value);
      })
      .OnComplete([onFinish = std::move(onFinish)] {
        if (onFinish) onFinish();
        DebugUtils::LogError("CountFloatValue OnComplete");
      });
  return tween;
}

void ScrollRectFocusTo(engine::ScrollRect* scorllRect, engine::Object* target) {
  if (!scorllRect || !target) return;
  engine::Object* content = scorllRect->content.get();
  if (!content || !content->rectTransform()) return;
  // Positions are read just below, so pending layout changes have to be applied first.
  engine::LayoutRebuilder::RebuildAll();
  engine::Transform* view = scorllRect->transform();
  engine::Vector2 contentPos = view->InverseTransformPoint(content->transform()->position()).xy();
  engine::Vector2 targetPos = view->InverseTransformPoint(target->transform()->position()).xy();
  // Both points are in the view's local space, so their difference is independent of the current
  // scroll. With the content at y 100 and the target at y -200 the offset is 300, which becomes
  // the new anchored y in a vertical view.
  engine::Vector2 offset{contentPos.x - targetPos.x, contentPos.y - targetPos.y};
  engine::RectTransform* rect = content->rectTransform();
  engine::Vector2 current = rect->anchoredPosition();
  if (scorllRect->horizontal)
    rect->set_anchoredPosition({offset.x, current.y});
  else if (scorllRect->vertical)
    rect->set_anchoredPosition({current.x, offset.y});
  else
    rect->set_anchoredPosition(offset);
}

void Destroy(engine::Object* rectContent) {
  if (!rectContent) return;
  for (size_t i = 0; i < rectContent->childCount(); ++i) engine::Destroy(rectContent->GetChild(i));
}

void Reset(engine::Transform* transform) {
  if (!transform) return;
  transform->set_localPosition({0, 0, 0});
  transform->set_localScale({1, 1, 1});
  transform->set_localAngle(0);
}

}  // namespace UIUtils
