/*
 * Runs the two booster buttons of a level through one set of routines: GenieSlot and RocketSlot
 * bundle each booster's members into a Slot, and the private methods work on that. The lock state
 * is read on every enable, the counts at Start and on each boost change event. A tap goes to Use,
 * which decides from these stored values between the unlock tip, the buy popup and spending one
 * booster.
 */
#include "level/ui/boost_gameplay_controller.h"

#include "foundation/currency/currency_manager.h"
#include "foundation/events/event_manager.h"
#include "foundation/tables/table_manager.h"
#include "foundation/utils/game_utils_hotels.h"
#include "level/api_manager_level_entry.h"
#include "level/effects/effect_manager.h"
#include "level/game_play_manager.h"
#include "level/game_support.h"
#include "map/boosters/boost_manager.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"
#include "screens/audio/audio_constant.h"
#include "screens/audio/audio_manager.h"
#include "screens/localization/i18n_extension.h"
#include "screens/localization/i18n_manager.h"

ENGINE_REGISTER_COMPONENT_AS("BoostGameplayController", GamePlay::BoostGameplayController);

namespace GamePlay {

// One booster's button, its count, face, lock and tip.
struct BoostGameplayController::Slot {
  // Apart from type, the fields refer to the controller's own members. Writing through even a
  // const Slot changes the controller, and a Slot must not outlive it.
  BoostType type;
  engine::Ref<engine::Text>& txtNum;
  int& num;
  const std::shared_ptr<const engine::Sprite>& icon;
  const std::shared_ptr<const engine::Sprite>& iconDis;
  bool& isUnlock;
  engine::Ref<engine::Image>& img;
  engine::Ref<engine::Object>& infor;
  engine::Ref<engine::Object>& lock;
  engine::Ref<engine::Text>& txtLock;
  engine::Tween& tweenShow;
  engine::Tween& tweenHide;
};

namespace {

void Show(engine::Object* o, bool shown) {
  if (o && o->activeSelf() != shown) o->SetActive(shown);
}

// "Unlocks at level N of <hotel>" from the booster's table row.
std::string UnlockTip(BoostType type) {
  const std::shared_ptr<TableBooster> table = TableManager::Instance()->tableBooster;
  const BoostData* row = table ? table->GetBoostData(static_cast<int>(type)) : nullptr;
  // Without a table or row the tip stays empty.
  if (!row) return "";
  return I18nExtension::GetTextI18n(
      "Booster/unlock_at",
      I18nParams{{"LEVEL", std::to_string(row->unlockAtLvl)}, {"HOTEL_NAME", GameUtils::GetHotelName(row->hotelId)}});
}

}  // namespace

BoostGameplayController::Slot BoostGameplayController::GenieSlot() {
  // The values must follow the field order of Slot; swapping two of the same type, such as iconGen
  // and iconGenDis, would still compile.
  return {BoostType::Genie, txtNumGenie, numGenie,  iconGen,      iconGenDis,     isUnlockGen,
          imgGen,           inforGenie,  lockGenie, txtLockGenie, tweenShowGenie, tweenHideGenie};
}

BoostGameplayController::Slot BoostGameplayController::RocketSlot() {
  return {BoostType::Rocket, txtNumRocket, numRocket,  iconRocket,    iconRocketDis,   isUnlockRocket,
          imgRocket,         inforRocket,  lockRocket, txtLockRocket, tweenShowRocket, tweenHideRocket};
}

std::string BoostGameplayController::CountText(int count) {
  if (count < 1) return "+";
  if (count >= 100) return "99+";
  return std::to_string(count);
}

void BoostGameplayController::Start() {
  EventManager::Subscribe(this, &BoostGameplayController::OnBoostChangeEvent);
  if (engine::Button* b = btnGenie.get())
    b->onClick.AddListener(engine::Action<>(this, &BoostGameplayController::OnClickBtnGenie));
  if (engine::Button* b = btnRocket.get())
    b->onClick.AddListener(engine::Action<>(this, &BoostGameplayController::OnClickBtnRocket));
  // Events report later changes only, so the first counts are read here.
  InitData();
}

void BoostGameplayController::OnDestroy() {
  EventManager::Unsubscribe(this, &BoostGameplayController::OnBoostChangeEvent);
}

void BoostGameplayController::InitUI() {
  InitSlot(GenieSlot());
  InitSlot(RocketSlot());
  // A tip left open when the bar was disabled does not reappear.
  HideTip(GenieSlot());
  HideTip(RocketSlot());
}

void BoostGameplayController::InitSlot(const Slot& slot) {
  slot.isUnlock = BoostManager::IsUnLock(slot.type);
  if (engine::Image* face = slot.img.get()) face->sprite = slot.isUnlock ? slot.icon : slot.iconDis;
  // The lock and the count row alternate: one shows exactly when the other is hidden.
  Show(slot.lock.get(), !slot.isUnlock);
  if (engine::Text* count = slot.txtNum.get()) Show(count->gameObject()->parent(), slot.isUnlock);
  if (!slot.isUnlock)
    if (engine::Text* tip = slot.txtLock.get()) tip->text = UnlockTip(slot.type);
}

void BoostGameplayController::InitData() {
  for (const Slot& slot : {GenieSlot(), RocketSlot()}) {
    // Writes through the reference into numGenie or numRocket, which Use checks later.
    slot.num = CurrencyManager::GetBoosterQuantity(slot.type);
    if (engine::Text* count = slot.txtNum.get()) count->text = CountText(slot.num);
  }
}

void BoostGameplayController::OnBoostChangeEvent(const BoostChangeEvent&) { InitData(); }

void BoostGameplayController::OnClickBtnGenie() { Use(GenieSlot()); }

void BoostGameplayController::OnClickBtnRocket() { Use(RocketSlot()); }

void BoostGameplayController::Use(const Slot& slot) {
  if (GamePlayManager::HasGameResult()) return;
  // Tested before the count, so a locked booster with none owned shows its tip and not the buy
  // popup.
  if (!slot.isUnlock) {
    if (slot.type == BoostType::Genie)
      ShowLevelUnlockGenie();
    else
      ShowLevelUnlockRocket();
    return;
  }
  if (slot.num <= 0) {
    APIManager::OpenPopupBuyBoost(slot.type);
    return;
  }
  GamePlayManager* level = GamePlayManager::Instance();
  if (slot.type == BoostType::Genie) {
    if (level) level->UsingGenie();
    // slot.num is not lowered here; it follows when InitData reads the quantity again.
    CurrencyManager::MinusBooster(BoostType::Genie, 1);
    GameSupport::CountUsingMagicWand();
    AudioManager::Instance()->PlayAudio(AudioConstant::Room_Clean);
  } else {
    if (level) level->UsingRocket();
    CurrencyManager::MinusBooster(BoostType::Rocket, 1);
    if (EffectManager* effects = EffectManager::Instance()) effects->CreatAnimUsingMusic();
    GameSupport::CountUsingMusicShow();
  }
}

void BoostGameplayController::ShowLevelUnlockGenie() { ShowTip(GenieSlot(), RocketSlot()); }

void BoostGameplayController::ShowLevelUnlockRocket() { ShowTip(RocketSlot(), GenieSlot()); }

void BoostGameplayController::CheckHideInforGenie() { HideTip(GenieSlot()); }

void BoostGameplayController::CheckHideInforRocket() { HideTip(RocketSlot()); }

void BoostGameplayController::HideTip(const Slot& slot) {
  // Both tweens must stop, or an old delayed hide would cut a reopened tip short: opened at 0,
  // closed at 1 and reopened at 2 seconds, it would vanish at 3.36.
  slot.tweenShow.Kill();
  slot.tweenHide.Kill();
  Show(slot.infor.get(), false);
}

void BoostGameplayController::ShowTip(const Slot& slot, const Slot& other) {
  HideTip(other);
  engine::Object* tip = slot.infor.get();
  if (!tip) return;
  if (tip->activeSelf()) {  // a second tap closes it
    HideTip(slot);
    return;
  }
  tip->SetActive(true);
  // A pop killed midway leaves the tip at an odd scale, so each showing starts from 1.
  tip->transform()->set_localScale({1, 1, 1});
  slot.tweenShow = engine::Tweens::NewSequence(tip)
                       .Append(engine::Tweens::Scale(tip, {1.1f, 1.1f, 1}, 0.12))
                       .Append(engine::Tweens::Scale(tip, {0.95f, 0.95f, 1}, 0.12))
                       .Append(engine::Tweens::Scale(tip, {1, 1, 1}, 0.12));
  engine::Ref<engine::Object> shown(tip);
  // The delay starts together with the pop, so its three parts of 0.12 are added: 0.36 + 3 = 3.36
  // seconds. The reference is checked on firing in case the tip is gone by then.
  slot.tweenHide = engine::Tweens::DelayedCall(tip, 0.36 + kTipStay, [shown] {
    if (engine::Object* o = shown.get()) o->SetActive(false);
  });
}

}  // namespace GamePlay
