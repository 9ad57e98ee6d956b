#pragma once

#include <string_view>

#include "platform/core/math.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/ui/pointer_events.h"

namespace engine {

class Engine;
class Object;
class InputField;

// The input entry points of the engine, fed by the window front end (mouse
// or touch, the back key, typed text) or by tests. Pointer events go to the
// topmost graphic under the pointer (HitTest) and from there to the nearest
// handler on it or its ancestors, as a touch screen's interface does: down on
// press; up to the pressed object; a click when the pointer is released over
// the object that took the press; drag events once the pointer has moved
// `dragThreshold` pixels, which cancels the click unless the dragged and the
// pressed objects are the same. One per engine.
class EventSystem {
 public:
  explicit EventSystem(Engine& engine);

  static EventSystem& Current();

  void PointerDown(Vector2 screen);
  void PointerMove(Vector2 screen);
  void PointerUp(Vector2 screen);
  // A press and release at one point.
  void Tap(Vector2 screen);
  bool pointerDown() const { return down_; }

  // The phone's back button: Input::GetKeyDown(KeyCode::Escape) is true
  // during the next frame.
  void PressBack() { backPending_ = true; }
  bool backDownThisFrame() const { return backDown_; }

  // Text typed on the keyboard goes to the focused input field.
  void TypeText(std::string_view utf8);
  void Backspace();
  // Ends the edit of the focused field (the enter key).
  void Submit();
  InputField* focusedField() const;
  void SetFocusedField(InputField* field);

  float dragThreshold = 10;

  // The first enabled component of type T on an active object, on `from` or
  // its nearest ancestor.
  template <class T>
  static T* FindHandler(Object* from) {
    for (Object* o = from; o; o = o->parent()) {
      if (!o->activeInHierarchy()) continue;
      for (const auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get()))
          if (c->isActiveAndEnabled()) return t;
    }
    return nullptr;
  }

 private:
  PointerEventData data_;
  bool down_ = false;
  bool backPending_ = false;
  bool backDown_ = false;
  Ref<Object> focused_;
};

enum class KeyCode { Escape };

// Key state of the current frame, as game code polls it in Update.
struct Input {
  static bool GetKeyDown(KeyCode key);
};

}  // namespace engine
