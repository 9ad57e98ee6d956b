#pragma once

#include <functional>
#include <optional>

#include "foundation/singleton/singleton_persistent.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "screens/tutorial/bubble_tut_data.h"

// The tutorials' speech bubble: a localised text with a speaking girl or
// boy on the left or the right and an optional tap-to-continue hint, plus a
// hint animation shown during steps. It only shows and hides; taps belong
// to the focus overlay's actions. Its content comes from its template.
class TutorialManager : public SingletonPersistent<TutorialManager> {
 public:
  engine::Ref<engine::Object> bubble;
  engine::Ref<engine::Object> tapToContinue;
  engine::Ref<engine::Object> root;
  engine::Ref<engine::Object> girlLeft;
  engine::Ref<engine::Object> girlRight;
  engine::Ref<engine::Object> boyLeft;
  engine::Ref<engine::Object> boyRight;
  engine::Ref<engine::Text> txtContent;
  bool isScaleScreen = false;  // the root took the level's screen factor (once a run)
  engine::Ref<engine::Object> objInTut;

  JSON_FIELDS_BEGIN(TutorialManager)
  JSON_FIELD(bubble)
  JSON_FIELD(tapToContinue)
  JSON_FIELD(root)
  JSON_FIELD(girlLeft)
  JSON_FIELD(girlRight)
  JSON_FIELD(boyLeft)
  JSON_FIELD(boyRight)
  JSON_FIELD(txtContent)
  JSON_FIELD(objInTut)
  JSON_FIELDS_END

  // Text, speaker, hint, position and scale of the record, then the pop.
  // The first bubble of the run scales the root by the level's screen factor.
  void ShowBubble(const BubbleTutData& bubbleData);
  void HideBubble();
  void ShowInTutAnim();
  void HideInTutAnim();
  // Scales the bubble from where it is to 1.05, 0.95 and 1, 0.1 s each,
  // from the next tween update on.
  void ShowAnim();

  // The level's screen-aspect factor comes through this query, which the
  // level installs (the screens know nothing of the level): it answers
  // nothing while no level scaler exists, and the factor then counts as 1.
  using ScaleQuery = std::function<std::optional<float>()>;
  static void SetLevelScaleQuery(ScaleQuery query);
  static float LevelScaleSize();

 private:
  engine::Sequence pop_;
};
