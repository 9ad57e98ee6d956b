/*
 * Hands out floating effects from a growing pool and runs the firework. CreatAnim tries a hidden
 * item of the type, then a copy of a playing one, then the template, and a new item joins the pool
 * for later calls. Items return to it by hiding themselves, so nothing is handed back here.
 */
#include "level/effects/effect_manager.h"

#include "foundation/utils/log_manager.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "screens/audio/audio_constant.h"
#include "screens/audio/audio_manager.h"
#include "screens/resources/resource_manager.h"

ENGINE_REGISTER_COMPONENT_AS("EffectManager", GamePlay::EffectManager);

namespace GamePlay {

namespace {

constexpr const char* kNoTemplate = "fx null resource";

void PlaceUnder(engine::Object* o, bool atOrigin) {
  o->transform()->set_localScale({1, 1, 1});
  if (atOrigin) o->transform()->set_localPosition({0, 0, 0});
}

}  // namespace

// The item's own active flag is what tells idle from playing; refs whose effect is gone are
// skipped.
EffectItem* EffectManager::FindPooled(EffectType type, bool shown) const {
  for (const engine::Ref<EffectItem>& ref : effectItems) {
    EffectItem* fx = ref.get();
    if (fx && fx->fxType == type && fx->gameObject()->activeSelf() == shown) return fx;
  }
  return nullptr;
}

void EffectManager::CreatAnim(EffectType type, engine::Transform* place, int number, bool isMale) {
  if (EffectItem* idle = FindPooled(type, false)) {
    idle->gameObject()->SetActive(true);
    idle->ShowAnim(place, number, isMale);
    return;
  }
  engine::Object* copy = nullptr;
  EffectItem* playing = FindPooled(type, true);
  if (playing) {
    copy = engine::Instantiate(playing->gameObject(), gameObject());
  } else if (auto asset = ResourceManager::Instance()->LoadEffectItem(type)) {
    copy = engine::Templates::Instantiate(*asset, gameObject());
  } else {
    LogManager::LogError(kNoTemplate);
    return;
  }
  EffectItem* fx = copy ? copy->GetComponent<EffectItem>() : nullptr;
  if (!fx) {
    // A copy without an EffectItem could never be found or hidden through the pool, so it is
    // destroyed.
    if (copy) engine::Destroy(copy);
    LogManager::LogError(kNoTemplate);
    return;
  }
  PlaceUnder(copy, false);
  // A copy of a playing effect starts from where that one rests, not from mid-flight.
  if (playing) fx->SetRest(playing->rootRest(), playing->iconRest());
  fx->ShowAnim(place, number, isMale);
  copy->SetActive(true);
  effectItems.emplace_back(fx);
}

void EffectManager::CreatAnimUsingMusic() {
  if (engine::Object* firework = fxBoostMusic.get()) {
    // Off and on again makes the firework's OnEnable run, which restarts a burst still in
    // progress.
    firework->SetActive(false);
    firework->SetActive(true);
  } else {
    auto asset = ResourceManager::Instance()->LoadEffectItem(EffectType::BoostMusic);
    engine::Object* made = asset ? engine::Templates::Instantiate(*asset, gameObject()) : nullptr;
    if (!made) {
      LogManager::LogError(kNoTemplate);
      return;
    }
    // The firework sits at the manager's origin, whereas other effects get their position from
    // ShowAnim.
    PlaceUnder(made, true);
    made->SetActive(true);
    fxBoostMusic = made;
  }
  AudioManager::Instance()->PlayAudio(AudioConstant::Fire_Work);
}

void EffectManager::OnDisable() {
  // Keeps an old firework from reappearing when the manager is enabled again.
  if (engine::Object* firework = fxBoostMusic.get()) firework->SetActive(false);
}

}  // namespace GamePlay
