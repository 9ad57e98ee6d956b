/*
 * Checks how an area of pixels is split into rectangles that cover everything but the holes of a
 * mask. `MaskedSpans` does the splitting, and `Picture` paints its result as text, so a case
 * compares the shape while a separate bound limits the number of rectangles.
 */
#include "platform/sdl/mask_spans.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::MaskHole;
using engine::sdl::MaskedSpans;
using engine::sdl::PixelRect;

// The area's pixels covered by the spans, row by row as text ('#' covered,
// '.' open), with every pixel covered once at most.
std::vector<std::string> Picture(PixelRect area, const std::vector<PixelRect>& spans) {
  std::vector<std::string> rows(static_cast<size_t>(area.h), std::string(static_cast<size_t>(area.w), '.'));
  for (const PixelRect& r : spans)
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        // Both lookups are checked, so a span reaching outside the area throws instead of writing
        // past the rows.
        char& c = rows.at(static_cast<size_t>(y - area.y)).at(static_cast<size_t>(x - area.x));
        EXPECT_EQ(c, '.') << "pixel " << x << ", " << y << " covered twice";
        c = '#';
      }
  return rows;
}

TEST(MaskSpansTest, HolesAreCutByPixelCentresAndRowsAlikeMerge) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<MaskHole> holes;
    std::vector<std::string> picture;
    size_t maxSpans;
  };
  // A pixel is open when its centre is in a hole. The rectangle about (3.5, 2) spans x from 2 to 5
  // and y from 1 to 3, which takes in the centres 2.5, 3.5 and 4.5 of rows 1 and 2.
  const Case cases[] = {
      {"no hole: one rectangle", {}, {"######", "######", "######", "######"}, 1},
      {"a rectangle of half size 1.5 x 1 about (3.5, 2)",
       {{MaskHole::Kind::Rect, {3.5f, 2}, {1.5f, 1}}},
       {"######", "##...#", "##...#", "######"},
       4},
      {"a circle of radius 2 about (3, 2)",
       {{MaskHole::Kind::Circle, {3, 2}, {2, 2}}},
       {"##..##", "#....#", "#....#", "##..##"},
       6},
      {"two overlapping holes, and one outside the area",
       {{MaskHole::Kind::Rect, {2, 2}, {1, 2}},
        {MaskHole::Kind::Rect, {3, 1}, {1, 1}},
        {MaskHole::Kind::Rect, {50, 2}, {3, 3}}},
       {"#...##", "#...##", "#..###", "#..###"},
       4},
      {"a hole that is not a number cuts nothing",
       {{MaskHole::Kind::Circle, {nan, 2}, {2, 2}}},
       {"######", "######", "######", "######"},
       1},
      {"a hole over everything leaves nothing",
       {{MaskHole::Kind::Rect, {3, 2}, {1e30f, 1e30f}}},
       {"......", "......", "......", "......"},
       0},
  };
  const PixelRect area{0, 0, 6, 4};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PixelRect> spans = MaskedSpans(area, c.holes);
    EXPECT_EQ(Picture(area, spans), c.picture);
    // The bound shows the merging: row by row, the first rectangle hole would need 1 + 2 + 2 + 1 =
    // 6 spans, but its two middle rows are alike, which makes 4.
    EXPECT_LE(spans.size(), c.maxSpans);
  }
}

}  // namespace
