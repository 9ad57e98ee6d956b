/*
 * Turns raw pointer, key and text input into handler calls. A press runs a hit test and records
 * its target in `data_`, moves may turn it into a drag, and the release ends both and may click.
 * That state lasts from PointerDown to PointerUp, and moves or releases outside a press are
 * ignored. Focus is tracked separately and decides where typed text goes.
 */
#include "platform/ui/event_system.h"

#include "platform/engine/engine.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/input_field.h"

namespace engine {

namespace {
template <class T>
Object* ObjectOf(T* handler) {
  auto* c = dynamic_cast<Component*>(handler);
  return c ? c->gameObject() : nullptr;
}
}  // namespace

EventSystem::EventSystem(Engine& engine) {
  // Turns a pending back press into one that lasts until this step next runs, so it is seen for
  // one frame at most. Both hooks capture `this`, so the system must outlive them.
  engine.AddFrameHook(FrameStep::Tasks, [this] {
    backDown_ = backPending_;
    backPending_ = false;
  });
  engine.AddFrameHook(FrameStep::SceneActivation, [this] { backDown_ = false; });
}

EventSystem& EventSystem::Current() { return Engine::Get().Extension<EventSystem>(); }

void EventSystem::PointerDown(Vector2 screen) {
  // A second press first releases the earlier one at its last position, so its handlers finish
  // before `data_` is reset.
  if (down_) PointerUp(data_.position);
  HitResult hit = HitTest::At(screen);
  data_ = PointerEventData{};
  data_.position = data_.pressPosition = screen;
  data_.pointerEnter = hit.target;
  data_.pressEventCamera = hit.camera;
  down_ = true;
  Object* target = hit.target.get();
  if (!target) {
    SetFocusedField(nullptr);
    return;
  }
  Object* pressed = nullptr;
  if (auto* h = FindHandler<IPointerDownHandler>(target)) {
    pressed = ObjectOf(h);
    h->OnPointerDown(data_);
  }
  // The click goes to the nearest click handler even when another object
  // took the press.
  if (auto* h = FindHandler<IPointerClickHandler>(target)) pressed = ObjectOf(h);
  data_.pointerPress = pressed;
  // Focus survives only a press on the focused field's own object.
  if (focusedField() && (!pressed || pressed != focused_.get())) SetFocusedField(nullptr);
}

void EventSystem::PointerMove(Vector2 screen) {
  if (!down_) return;
  data_.delta = screen - data_.position;
  data_.position = screen;
  if (!data_.dragging) {
    // Measured from the press point, so small moves add up: with a threshold of 10, an offset of
    // (6, 8) has length 10 and starts the drag.
    if ((screen - data_.pressPosition).magnitude() < dragThreshold) return;
    Object* from = data_.pointerEnter.get();
    auto* begin = from ? FindHandler<IBeginDragHandler>(from) : nullptr;
    if (!begin) return;
    data_.dragging = true;
    data_.pointerDrag = ObjectOf(begin);
    // Dragging another object than the pressed one cancels the click.
    if (data_.pointerPress && data_.pointerPress.get() != data_.pointerDrag.get()) {
      if (auto* up = FindHandler<IPointerUpHandler>(data_.pointerPress.get())) up->OnPointerUp(data_);
      data_.pointerPress.reset();
    }
    begin->OnBeginDrag(data_);
  }
  if (Object* d = data_.pointerDrag.get())
    if (auto* h = FindHandler<IDragHandler>(d)) h->OnDrag(data_);
}

void EventSystem::PointerUp(Vector2 screen) {
  if (!down_) return;
  // Delivers the last stretch of movement first. This can itself start a drag and clear the
  // pressed object, so `pressed` is read afterwards.
  if (screen != data_.position) PointerMove(screen);
  down_ = false;
  data_.position = screen;
  Object* pressed = data_.pointerPress.get();
  if (pressed)
    if (auto* up = FindHandler<IPointerUpHandler>(pressed)) up->OnPointerUp(data_);
  if (pressed) {
    // Tests again after OnPointerUp, at the release point: the click needs the nearest click
    // handler there to be on the pressed object.
    HitResult hit = HitTest::At(screen);
    Object* under = hit.target.get();
    auto* click = under ? FindHandler<IPointerClickHandler>(under) : nullptr;
    if (click && ObjectOf(click) == pressed) click->OnPointerClick(data_);
  }
  if (data_.dragging)
    if (Object* d = data_.pointerDrag.get())
      if (auto* h = FindHandler<IEndDragHandler>(d)) h->OnEndDrag(data_);
  data_.dragging = false;
  data_.pointerPress.reset();
  data_.pointerDrag.reset();
}

void EventSystem::Tap(Vector2 screen) {
  PointerDown(screen);
  PointerUp(screen);
}

InputField* EventSystem::focusedField() const {
  Object* o = focused_.get();
  return o ? o->GetComponent<InputField>() : nullptr;
}

void EventSystem::SetFocusedField(InputField* field) {
  InputField* old = focusedField();
  if (old == field) return;
  // Stored before the old field is deactivated, so code run from that call already sees the new
  // focus.
  focused_ = field ? field->gameObject() : nullptr;
  if (old) old->DeactivateInputField();
}

void EventSystem::TypeText(std::string_view utf8) {
  if (InputField* f = focusedField()) f->AppendText(utf8);
}

void EventSystem::Backspace() {
  if (InputField* f = focusedField()) f->Backspace();
}

void EventSystem::Submit() { SetFocusedField(nullptr); }

bool Input::GetKeyDown(KeyCode key) {
  Engine* e = Engine::Current();
  if (!e) return false;
  EventSystem* es = e->FindExtension<EventSystem>();
  return es && key == KeyCode::Escape && es->backDownThisFrame();
}

}  // namespace engine
