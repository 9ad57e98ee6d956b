#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "build/build_settings.h"
#include "platform/sdl/colors.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/ui/draw_item.h"
#include "support/engine_fixture.h"

namespace sdl_test {

// An engine test with SDL running on its dummy video driver, so that
// windows open without a display (the offscreen driver would also do, but
// its graphics stack keeps allocations the leak checker reports).
class SdlTest : public testing_support::EngineTest {
 protected:
  SdlTest() : runtime_(engine::sdl::SdlRuntime::Options{true, "dummy"}) {}

 private:
  engine::sdl::SdlRuntime runtime_;
};

// Where a test keeps an image for the build's artefacts: below the build
// folder, "artifacts/screenshots".
inline std::filesystem::path ArtefactPath(const std::string& fileName) {
  return std::filesystem::path(build_settings::kBinaryDir) / "artifacts" / "screenshots" / fileName;
}

// The draw item of that name; fails the test when there is none.
inline const engine::DrawItem& ItemNamed(const std::vector<engine::DrawItem>& items, const std::string& name) {
  for (const auto& item : items)
    if (item.name == name) return item;
  ADD_FAILURE() << "no draw item named " << name;
  static const engine::DrawItem none;
  return none;
}

// A point of an item's screen rect, by its share of the width and height.
inline engine::Vector2 PointIn(const engine::DrawItem& item, float u, float v) {
  return {item.screenRect.x + item.screenRect.width * u, item.screenRect.y + item.screenRect.height * v};
}

inline engine::sdl::Rgba8 Expected(engine::Color c) { return engine::sdl::ToRgba8(c); }

// Colour of `over` with alpha blended onto an opaque `under`.
inline engine::Color Blend(engine::Color over, engine::Color under) {
  float a = over.a;
  return {over.r * a + under.r * (1 - a), over.g * a + under.g * (1 - a), over.b * a + under.b * (1 - a), 1};
}

inline std::string Describe(engine::sdl::Rgba8 p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " +
         std::to_string(p.a) + ")";
}

// Equal but for rounding in the renderer's blending.
inline ::testing::AssertionResult Near(engine::sdl::Rgba8 actual, engine::sdl::Rgba8 expected, int tolerance = 3) {
  auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
    return ::testing::AssertionFailure() << "pixel " << Describe(actual) << ", expected " << Describe(expected);
  return ::testing::AssertionSuccess();
}

}  // namespace sdl_test
