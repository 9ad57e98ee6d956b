#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/math.h"

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace testing_support {

// Taps a widget as a finger does: a press and a release through the input
// system at the centre of what it draws, so the hit test decides what gets
// the tap. A widget under a backdrop or another popup is not reached (what
// covers it gets the tap), and an unusable button ignores it, as on the
// phone. The result fails when the object is missing or inactive, draws
// nothing (no tap then), or something else is on top at that point.
//   EXPECT_TRUE(Tap("GamePlay/BtnQuit"));                 // a path from a root
//   EXPECT_TRUE(Tap(popup, "Root/BtnClose"));              // a path below a component's object
::testing::AssertionResult Tap(std::string_view path);
::testing::AssertionResult Tap(const engine::Component* under, std::string_view path);
::testing::AssertionResult Tap(engine::Object* object);
// The same at another point of the widget: `at` is a fraction of its drawn
// rectangle from the lower left corner ({0.5, 0.5} is the centre). A
// backdrop is tapped beside the panel that covers its centre:
//   EXPECT_TRUE(TapAt(popup, "Backdrop", {0.5f, 0.05f}));
::testing::AssertionResult TapAt(engine::Object* object, engine::Vector2 at);
::testing::AssertionResult TapAt(const engine::Component* under, std::string_view path, engine::Vector2 at);

// The screen point at the fraction `at` of what `object` draws; false when
// it draws nothing.
bool ScreenPoint(const engine::Object* object, engine::Vector2 at, engine::Vector2* point);

}  // namespace testing_support
