#pragma once

#include <string>
#include <vector>

#include "platform/animation/skeleton_graphic.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/resources/effect_type.h"

namespace engine {
class Transform;
}

namespace GamePlay {

// One floating effect of the pool: a rising number, an icon flying to the
// top bar's goal icon, or a guest's thank-you. It runs once per ShowAnim and
// hides itself at the end; it does not follow the level's pause.
class EffectItem : public engine::Component {
 public:
  engine::Ref<engine::Text> txtNum;  // "+" and the number; optional
  engine::Ref<engine::Object> root;  // the part that rises
  EffectType fxType = EffectType::AddCoin;
  engine::Ref<engine::Object> iconFly;  // flies to the goal icon
  engine::Ref<engine::Image> imgIcon;   // the flying icon's image; taken from iconFly when unset
  engine::Ref<engine::SkeletonGraphic> thankSkeleton;
  std::vector<std::string> listThankAnim;  // at most four: the index also picks the voice line

  JSON_FIELDS_BEGIN(EffectItem)
  JSON_FIELD(txtNum)
  JSON_FIELD(root)
  JSON_FIELD(fxType)
  JSON_FIELD(iconFly)
  JSON_FIELD(imgIcon)
  JSON_FIELD(thankSkeleton)
  JSON_FIELD(listThankAnim)
  JSON_FIELDS_END

  static constexpr double kFlight = 1;       // icon to the goal icon, coin rise
  static constexpr float kCoinRise = 40;     // local height the coin number rises to
  static constexpr double kSmileRise = 0.5;  // a smile that does not count rises less and quicker
  static constexpr float kSmileHeight = 10;

  // Runs the effect once at `place` (a guest's order bubble) and hides it at the end.
  void ShowAnim(engine::Transform* place, int number, bool isMale);

  // Where root and iconFly rest between runs, so a copy made from a playing
  // effect starts from the rest places and not from mid-flight.
  engine::Vector3 rootRest() const { return rootRest_; }
  engine::Vector3 iconRest() const { return iconRest_; }
  void SetRest(engine::Vector3 rootRest, engine::Vector3 iconRest);

 protected:
  void Awake() override;

 private:
  void ShowCoin(int number);
  void ShowFlyingIcon(int levelGoal, bool riseWhenNotCounted);
  void ShowThankYou(bool isMale);
  // Flies iconFly to the top bar's goal icon; at the end everything rests and the icon pulses.
  void FlyToGoal();
  void Rest();
  void Hide();

  engine::Vector3 rootRest_;
  engine::Vector3 iconRest_;
};

}  // namespace GamePlay
