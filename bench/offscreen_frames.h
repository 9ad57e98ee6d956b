#pragma once

#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/ui/draw_list.h"

namespace bench_support {

// One frame per pass as the window draws it: the draw list built from the
// object tree, then drawn by the software renderer into an image of the
// benchmark's width at the screen's proportions. Sets the "items" counter.
inline void BuildAndDrawFrames(benchmark::State& state, engine::Engine& engine) {
  const int width = static_cast<int>(state.range(0));
  engine::sdl::OffscreenFrame frame(width, width * 16 / 9);
  frame.RenderCurrentEngine();  // textures and labels made once, as in a running game
  size_t items = 0;
  for (auto _ : state) {
    auto list = engine::DrawList::Build();
    items = list.size();
    frame.Render(list, engine.screenWidth(), engine.screenHeight());
  }
  state.counters["items"] = static_cast<double>(items);
}

}  // namespace bench_support
