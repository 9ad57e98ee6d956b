#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/templates/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "screens/tutorial/ui_focus_helper.h"
#include "support/engine_fixture.h"

namespace engine {
// Readable failures.
inline void PrintTo(Vector2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(Vector3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace engine

namespace focus_test {

inline constexpr const char* kOverlayTemplate = "Prefabs/UI/Tutorial/UIFocusHelper";

// What one slot of the mask holds, in canvas units.
struct Slot {
  engine::Vector2 center;
  engine::Vector2 size;
  friend bool operator==(const Slot&, const Slot&) = default;
  friend void PrintTo(const Slot& s, std::ostream* os) {
    *os << "centre ";
    engine::PrintTo(s.center, os);
    *os << " size ";
    engine::PrintTo(s.size, os);
  }
};

// The overlay from its template on a 540x960 screen, where its canvas has
// half a unit per pixel: canvas-local points are not screen points, so the
// conversions show.
class FocusOverlayTest : public testing_support::EngineTest {
 protected:
  void SetUp() override { Fresh(); }

  // A new run with a new overlay.
  void Fresh() {
    Restart();
    eng().SetScreenSize(540, 960);
    engine::Object* o = engine::Templates::Instantiate(kOverlayTemplate);
    ASSERT_NE(o, nullptr);
    helper_ = o->GetComponent<UIFocusHelper>();
    ASSERT_NE(helper_.get(), nullptr);
    Step();
  }

  UIFocusHelper& focus() { return *helper_; }
  engine::Material& material() { return *focus()._material; }

  // The world (here: screen) point of a canvas-local point.
  static engine::Vector3 World(engine::Vector2 local) { return {270 + local.x / 2, 480 + local.y / 2, 0}; }
  static engine::Vector2 Screen(engine::Vector2 local) { return World(local).xy(); }

  Slot Circle(int i) {
    engine::Vector4 c = material().GetVector("_Center" + std::to_string(i));
    return {{c.x, c.y},
            {material().GetFloat("_SilderX" + std::to_string(i)), material().GetFloat("_SilderY" + std::to_string(i))}};
  }
  Slot Rect(int i) {
    engine::Vector4 c = material().GetVector("_RectCenter" + std::to_string(i));
    return {{c.x, c.y},
            {material().GetFloat("_RectSliderX" + std::to_string(i)),
             material().GetFloat("_RectSliderY" + std::to_string(i))}};
  }

  engine::Object* FrameObject(UIFocusType type) { return focus().imgFocus.at(static_cast<size_t>(type))->gameObject(); }
  bool FrameShown(UIFocusType type) { return FrameObject(type)->activeInHierarchy(); }
  engine::Object* Hand() { return focus().handImg.get(); }

  // Adds a hole with a frame and no hand whose actions write their name
  // into `taps`.
  void Add(UIFocusType type, engine::Vector2 local, engine::Vector2 size, const std::string& name, float delay = 0,
           UIFocusHandAnim hand = UIFocusHandAnim::NONE) {
    focus().AddOneFocus(
        type, World(local), size, true, hand, [this, name] { taps.push_back(name + ":background"); },
        [this, name] { taps.push_back(name + ":tap"); }, [this, name] { taps.push_back(name + ":double"); }, nullptr,
        UIFocusHandDirection::BOTTOM_RIGHT, delay);
  }

  // A press and release at a screen point, as the mouse makes it.
  static void TapAt(engine::Vector2 screen) { engine::EventSystem::Current().Tap(screen); }

  std::vector<std::string> taps;

 private:
  engine::Ref<UIFocusHelper> helper_;
};

}  // namespace focus_test
