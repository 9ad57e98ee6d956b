#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/graphics/sprite.h"
#include "platform/json/record.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

// Pops `root` in after a real-time delay whenever it is enabled.
class ItemRewardAnim : public engine::Component {
 public:
  float timeDelay = 0;
  engine::Ref<engine::Object> root;

  JSON_FIELDS_BEGIN(ItemRewardAnim)
  JSON_FIELD(timeDelay)
  JSON_FIELD(root)
  JSON_FIELDS_END

 protected:
  void OnEnable() override;
};

// Grows its object from nothing after a real-time delay whenever it is enabled.
class SimpleScale : public engine::Component {
 public:
  float timeDelay = 0;

  JSON_FIELDS_BEGIN(SimpleScale)
  JSON_FIELD(timeDelay)
  JSON_FIELDS_END

 protected:
  void OnEnable() override;
};

// The closed and open looks of the gift box, switched by its opening animation.
class BoxTrigger : public engine::Component {
 public:
  engine::Ref<engine::Image> imgBox;
  std::shared_ptr<const engine::Sprite> sprBoxEmpty;
  std::shared_ptr<const engine::Sprite> sprBoxClose;
  engine::Ref<engine::Object> confetti;
  engine::Ref<engine::Object> reward;

  JSON_FIELDS_BEGIN(BoxTrigger)
  JSON_FIELD(imgBox)
  JSON_FIELD(sprBoxEmpty)
  JSON_FIELD(sprBoxClose)
  JSON_FIELD(confetti)
  JSON_FIELD(reward)
  JSON_FIELDS_END

  void SetUpBox();
  void OnOpenBox();
};

namespace GamePlay {

// Bobs its object up and down by 10 units, endlessly, while enabled.
class ArrowAnim : public engine::Component {
 public:
  engine::Vector3 startPos;
  bool getPos = false;

  JSON_FIELDS_BEGIN(ArrowAnim)
  JSON_FIELD(startPos)
  JSON_FIELD(getPos)
  JSON_FIELDS_END

  engine::Sequence mySequence;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace GamePlay
