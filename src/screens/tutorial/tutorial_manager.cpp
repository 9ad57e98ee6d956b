/*
 * Fills and shows the tutorial speech bubble from a BubbleTutData record. ShowBubble scales the
 * root once, starts the pop, then sets text, speaker, hint and position. The root's scale comes
 * from a query installed through SetLevelScaleQuery.
 */
#include "screens/tutorial/tutorial_manager.h"

#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"
#include "screens/localization/i18n_extension.h"

ENGINE_REGISTER_COMPONENT(TutorialManager);

namespace {

// Built on first use, so the query can be installed at any point of start-up.
TutorialManager::ScaleQuery& LevelScaleQuery() {
  static TutorialManager::ScaleQuery query;
  return query;
}

void Show(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->SetActive(shown);
}

}  // namespace

void TutorialManager::SetLevelScaleQuery(ScaleQuery query) { LevelScaleQuery() = std::move(query); }

float TutorialManager::LevelScaleSize() {
  const ScaleQuery& query = LevelScaleQuery();
  std::optional<float> scale = query ? query() : std::nullopt;
  return scale.value_or(1.0f);
}

void TutorialManager::ShowBubble(const BubbleTutData& bubbleData) {
  // The query should be in place before the first bubble: a fallback of 1 taken here stays for the
  // run.
  if (!isScaleScreen) {
    const float s = LevelScaleSize();
    if (engine::Object* r = root.get()) r->transform()->set_localScale({s, s, 1});
    isScaleScreen = true;
  }
  // The tweens start at the next update, so the pop begins from the bubbleScale set further down.
  ShowAnim();
  if (engine::Text* label = txtContent.get()) {
    if (bubbleData.keyContent.empty())
      I18nExtension::SetTextI18n(label, "");  // unbinds an earlier term too
    else
      I18nExtension::SetTextI18n(label, "Tutorial/" + bubbleData.keyContent, bubbleData.dicMulti);
  }
  const bool left = bubbleData.faceDirection == FaceDirection::Left;
  const bool girl = bubbleData.faceType == FaceType::Girl;
  // One of the four portraits is shown and the other three are hidden, which also clears the
  // previous speaker.
  Show(girlLeft, left && girl);
  Show(boyLeft, left && !girl);
  Show(girlRight, !left && girl);
  Show(boyRight, !left && !girl);
  Show(tapToContinue, bubbleData.isShowTap);
  if (engine::Object* b = bubble.get()) {
    b->transform()->set_localPosition(bubbleData.bubbleLocalPos);
    b->transform()->set_localScale(bubbleData.bubbleScale);
    b->SetActive(true);
  }
}

void TutorialManager::HideBubble() { Show(bubble, false); }

void TutorialManager::ShowInTutAnim() { Show(objInTut, true); }

void TutorialManager::HideInTutAnim() { Show(objInTut, false); }

void TutorialManager::ShowAnim() {
  engine::Object* b = bubble.get();
  if (!b) return;
  pop_.Kill();  // a bubble shown again pops from its new scale
  pop_ = engine::Tweens::NewSequence(b);
  pop_.Append(engine::Tweens::Scale(b, {1.05f, 1.05f, 1}, 0.1))
      .Append(engine::Tweens::Scale(b, {0.95f, 0.95f, 1}, 0.1))
      .Append(engine::Tweens::Scale(b, {1, 1, 1}, 0.1));
}
