#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "level_fixture.h"
#include "online/analytics/firebase_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/audio/audio_manager.h"
#include "screens/bundles/content_bundle_support.h"
#include "screens/popups/ui_popup.h"

namespace level_test {

// A level of hotel 1 with the screens around it: the in-level canvas, the
// popups from the built templates, the "Map" scene to leave to, analytics
// that records, and the sounds the screens play.
class LevelScreensTest : public LevelTest {
 protected:
  LevelScreensTest() {
    eng().RegisterScene("Map", [] {});
    for (const char* name :
         {"Bg_Gameplay", "Bg_Map", "Game_Lose", "Game_Win", "Fire_Work", "Room_Clean", "Second_Chance", "Girl_Good_Job",
          "Girl_Nice", "Girl_Thank", "Girl_Yeah", "Man_Good_Job", "Man_Nice", "Man_Thank", "Man_Yeah"})
      AddSound(name);
  }

  // Hotel 1 unlocked with `won` levels behind the player (second chances and
  // likes unlock with progress), and analytics set up so events are recorded.
  void Progress(int won) {
    HotelDataManager::SetUnlockHotel1();
    DataManager::Get()->GetDataHotel(1)->SetLevel(won);
    FirebaseController::Instance();
    Step();
    fakes().analytics->CompleteDependencyCheck(services::DependencyStatus::Available);
  }

  static void AddSound(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->length = 30;
    ContentBundleSupport::cacheAudio.get()[name] = clip;
  }
  static bool Playing(const std::string& name) {
    auto& played = AudioManager::Instance()->dicAudioPlay;
    auto it = played.find(name);
    return it != played.end() && it->second && it->second->isPlaying();
  }

  // The open popup under `path`, as its type.
  template <class T>
  static T* Open(const std::string& path) {
    auto& pool = PopupManager::Instance()->uiPool;
    auto it = pool.find(path);
    return it == pool.end() ? nullptr : dynamic_cast<T*>(it->second.get());
  }
  // Taps a button the way the player does: nothing when it cannot be used.
  static bool Tap(const engine::Ref<engine::Button>& button) { return button && button->Click(); }
  static bool Shown(const engine::Object* o) { return o && o->activeInHierarchy(); }
  static std::string TextOf(const engine::Ref<engine::Text>& label) { return label ? label->text : "<no label>"; }

  std::string active() { return eng().activeSceneName(); }
};

}  // namespace level_test
