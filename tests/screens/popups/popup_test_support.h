#pragma once

#include <filesystem>
#include <string>

#include "foundation/tables/table_manager.h"
#include "platform/engine/object.h"
#include "platform/resources/paths.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/audio/audio_constant.h"
#include "screens/audio/audio_manager.h"
#include "screens/bundles/content_bundle_loader.h"
#include "screens/bundles/content_bundle_support.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_popup.h"
#include "support/engine_fixture.h"
#include "support/tap.h"
#include "support/temp_dir.h"

namespace popup_test {

// A plain popup: a backdrop, a body and a close button, as most popups are.
inline constexpr const char* kPlainPopup = R"json({
  "name": "Plain", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas"},
                 {"type": "UIPopup", "fields": {"btnClose": {"ref": "close"}, "btnOutSide": {"ref": "backdrop"}, "root": {"ref": "root"}}}],
  "children": [
    {"name": "Backdrop", "id": "backdrop", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Root", "id": "root", "rect": {"sizeDelta": [600, 600]}, "components": [{"type": "Image"}],
     "children": [{"name": "BtnClose", "id": "close", "rect": {"sizeDelta": [100, 100]},
                   "components": [{"type": "Image"}, {"type": "Button"}]}]}]
})json";

// The same without a body: nothing to animate.
inline constexpr const char* kRootlessPopup = R"json({
  "name": "Rootless", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas"}, {"type": "UIPopup", "fields": {"btnClose": {"ref": "close"}}}],
  "children": [{"name": "BtnClose", "id": "close", "rect": {"sizeDelta": [100, 100]},
                "components": [{"type": "Image"}, {"type": "Button"}]}]
})json";

// Every test sees the game's built resources plus the templates it writes.
class PopupTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    saved_ = engine::Paths::ResourcesPath();
    std::filesystem::copy(saved_, dir_.path(), std::filesystem::copy_options::recursive);
    engine::Paths::SetResourcesPath(dir_.path());
    dir_.Write("Test/Plain.json", kPlainPopup);
    dir_.Write("Test/Rootless.json", kRootlessPopup);
    AddSounds();
    UseArchiveTable();
  }
  // A fresh run: the sounds of the popups are there again.
  void RestartRun() {
    Restart();
    AddSounds();
    UseArchiveTable();
  }
  // As after the start-up: the archive table is read and its loader finds
  // the atlases the templates name.
  static void UseArchiveTable() {
    TableManager::Instance()->LoadLocalConfig();
    ContentBundleLoader::Instance();
  }
  static void AddSounds() {
    for (const char* name : {AudioConstant::Open_Popup, AudioConstant::Close_Popup, AudioConstant::Open_Gift}) {
      auto clip = std::make_shared<engine::AudioClip>();
      clip->name = name;
      clip->length = 0.5;
      ContentBundleSupport::cacheAudio.get()[name] = clip;
    }
  }
  // The pooled source of a sound, once it has played.
  static engine::AudioSource* Sound(const std::string& name) {
    auto& played = AudioManager::Instance()->dicAudioPlay;
    auto it = played.find(name);
    return it == played.end() ? nullptr : it->second.get();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Paths::SetResourcesPath(saved_);
  }

  void WriteTemplate(const std::string& path, const std::string& json) { dir_.Write(path + ".json", json); }

  PopupManager& popups() { return *PopupManager::Instance(); }

  UIPopup* Open(const std::string& name, std::function<void()> hide = nullptr, const std::string& suffix = "") {
    return popups().OpenPopup(name, nullptr, {}, nullptr, std::move(hide), suffix);
  }

  static engine::Object* Child(const engine::Component* c, const std::string& path) {
    return c->gameObject()->Find(path);
  }
  static engine::Button* ButtonAt(const engine::Component* c, const std::string& path) {
    engine::Object* o = Child(c, path);
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
  static std::string TextAt(const engine::Component* c, const std::string& path) {
    engine::Object* o = Child(c, path);
    engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no label>";
  }
  // Taps the widget at `path` the way the player does, through the hit test
  // at its centre: a click that reaches it only when nothing covers it and
  // runs only when the button can be used.
  static ::testing::AssertionResult Tap(const engine::Component* c, const std::string& path) {
    return testing_support::Tap(c, path);
  }
  // Taps the popup's backdrop beside the panel that covers its centre.
  static ::testing::AssertionResult TapBackdrop(const engine::Component* c) {
    return testing_support::TapAt(c, "Backdrop", {0.5f, 0.05f});
  }

  testing_support::TempDir dir_;
  std::filesystem::path saved_;
};

}  // namespace popup_test
