/*
 * Cuts holes out of a pixel rectangle and returns what is left as rectangles. MaskedSpans goes
 * down the area row by row; for each row RowSpans gathers the columns the holes take, sorts them
 * and collects the gaps. A row equal to the one above extends the current band, a different one
 * closes it and opens the next.
 */
#include "platform/sdl/mask_spans.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::sdl {

namespace {

using Span = std::pair<int, int>;  // [first, last) columns

// The columns a hole takes on the row whose pixel centres lie at `y`.
bool HoleColumns(const MaskHole& h, float y, int x0, int x1, Span* out) {
  // A NaN would slip through the comparisons below and reach the cast to int, which is undefined
  // for it. Such a hole cuts nothing.
  if (!std::isfinite(h.center.x) || !std::isfinite(h.center.y) || !std::isfinite(h.extent.x) ||
      !std::isfinite(h.extent.y))
    return false;
  float dy = y - h.center.y, half = 0;
  if (h.kind == MaskHole::Kind::Rect) {
    if (std::fabs(dy) >= h.extent.y) return false;
    half = h.extent.x;
  } else {
    // An ellipse narrows away from its centre: with extents 10 and 5 and dy 3, t is 0.6 and half
    // is 8.
    float t = dy / h.extent.y;
    if (t * t >= 1) return false;
    half = h.extent.x * std::sqrt(1 - t * t);
  }
  // Pixel x is inside when its centre x + 0.5 lies strictly within.
  const float lo = static_cast<float>(x0 - 1), hi = static_cast<float>(x1 + 1);
  // Clamping before the cast keeps a huge hole within the range of int. Centre 5 and half 2 give
  // floor(2.5) + 1 = 3 and ceil(6.5) = 7, so columns 3 to 6.
  out->first = static_cast<int>(std::clamp(std::floor(h.center.x - half - 0.5f), lo, hi)) + 1;
  out->second = static_cast<int>(std::clamp(std::ceil(h.center.x + half - 0.5f), lo, hi));
  return out->first < out->second;
}

// The columns of [x0, x1) left open by the holes on one row.
std::vector<Span> RowSpans(int x0, int x1, float y, const std::vector<MaskHole>& holes) {
  std::vector<Span> cuts;
  for (const MaskHole& h : holes) {
    Span s;
    if (HoleColumns(h, y, x0, x1, &s)) cuts.push_back(s);
  }
  std::sort(cuts.begin(), cuts.end());
  std::vector<Span> open;
  int x = x0;
  for (const Span& c : cuts) {
    if (c.first > x) open.push_back({x, std::min(c.first, x1)});
    // A cut may lie inside an earlier, longer one; max keeps x from moving back.
    x = std::max(x, c.second);
    if (x >= x1) break;
  }
  if (x < x1) open.push_back({x, x1});
  std::erase_if(open, [](const Span& s) { return s.first >= s.second; });
  return open;
}

}  // namespace

std::vector<PixelRect> MaskedSpans(PixelRect area, const std::vector<MaskHole>& holes) {
  std::vector<PixelRect> out;
  if (area.empty()) return out;
  std::vector<Span> band;
  int bandStart = area.y;
  auto flush = [&](int end) {
    for (const Span& s : band) out.push_back({s.first, bandStart, s.second - s.first, end - bandStart});
  };
  for (int y = area.y; y < area.y + area.h; ++y) {
    std::vector<Span> row = RowSpans(area.x, area.x + area.w, static_cast<float>(y) + 0.5f, holes);
    if (y == area.y) {
      band = std::move(row);
    } else if (row != band) {
      // flush reads the old band and its start, so it runs before both are replaced.
      flush(y);
      band = std::move(row);
      bandStart = y;
    }
  }
  flush(area.y + area.h);
  return out;
}

}  // namespace engine::sdl
