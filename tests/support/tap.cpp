/*
 * Turns a widget into a screen point and sends a real tap there. The overloads that take a path
 * first resolve it to an object, then all end in TapAt, which asks ScreenPoint where the widget
 * draws, hit-tests that point, taps it and compares what was hit with the widget. Failures carry
 * the object's full path so that a test log shows which widget was meant.
 */
#include "support/tap.h"

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"

namespace testing_support {

namespace {

std::string PathOf(const engine::Object* o) {
  std::string path = o->name();
  for (const engine::Object* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// The root itself counts as inside.
bool IsInside(const engine::Object* o, const engine::Object* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

}  // namespace

// Uses the first item in the draw list that belongs to the object; items of its children do not
// count. With the lower left corner at (100, 200), 80 across and 40 up, {0.5, 0.5} gives (140,
// 220). Working along the edges keeps this right for a rotated widget.
bool ScreenPoint(const engine::Object* object, engine::Vector2 at, engine::Vector2* point) {
  for (const engine::DrawItem& item : engine::DrawList::Build()) {
    if (item.object.get() != object) continue;
    // Corners: lower left, upper left, upper right, lower right.
    const engine::Vector2 origin = item.corners[0];
    const engine::Vector2 across = item.corners[3] - origin;
    const engine::Vector2 up = item.corners[1] - origin;
    *point = {origin.x + across.x * at.x + up.x * at.y, origin.y + across.y * at.x + up.y * at.y};
    return true;
  }
  return false;
}

::testing::AssertionResult TapAt(engine::Object* object, engine::Vector2 at) {
  if (!object) return ::testing::AssertionFailure() << "nothing to tap";
  // Built before the tap, because a tap's handler may close the screen the object belongs to.
  const std::string path = PathOf(object);
  if (!object->activeInHierarchy()) return ::testing::AssertionFailure() << path << " is not shown";
  engine::Vector2 point;
  if (!ScreenPoint(object, at, &point)) return ::testing::AssertionFailure() << path << " draws nothing to tap";
  // The finger lands whatever is there; the result says whether it met the widget.
  engine::HitResult hit = engine::HitTest::At(point);
  // The hit test above runs first, since the tap itself can change what lies at the point.
  engine::EventSystem::Current().Tap(point);
  if (!hit) return ::testing::AssertionFailure() << path << ": the point it draws at takes no touches";
  // A hit on a descendant is a success: a label inside a button may be what receives the touch.
  if (!IsInside(hit.target.get(), object))
    return ::testing::AssertionFailure() << path << " is covered by " << PathOf(hit.target.get());
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Tap(engine::Object* object) { return TapAt(object, {0.5f, 0.5f}); }

namespace {

engine::Object* Below(const engine::Component* under, std::string_view path) {
  return under ? under->gameObject()->Find(path) : nullptr;
}

::testing::AssertionResult Missing(const engine::Component* under, std::string_view path) {
  // A null component gets its own message, as it has no path to report.
  if (!under) return ::testing::AssertionFailure() << "no component to find " << path << " under";
  return ::testing::AssertionFailure() << "no " << path << " under " << PathOf(under->gameObject());
}

}  // namespace

::testing::AssertionResult Tap(std::string_view path) {
  engine::Engine* engine = engine::Engine::Current();
  // Without a current engine the lookup counts as not found, so the test fails with a message
  // instead of crashing.
  engine::Object* object = engine ? engine->FindObject(path) : nullptr;
  if (!object) return ::testing::AssertionFailure() << "no shown object " << path;
  return Tap(object);
}

::testing::AssertionResult Tap(const engine::Component* under, std::string_view path) {
  engine::Object* object = Below(under, path);
  return object ? Tap(object) : Missing(under, path);
}

::testing::AssertionResult TapAt(const engine::Component* under, std::string_view path, engine::Vector2 at) {
  engine::Object* object = Below(under, path);
  return object ? TapAt(object, at) : Missing(under, path);
}

}  // namespace testing_support
