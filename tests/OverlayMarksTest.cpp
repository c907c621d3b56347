/*
 * Checks which lines, rectangles, readouts and warnings the overlay code produces, without
 * painting: a RecordingSurface keeps the shapes in the order they are drawn, and the tests compare
 * them with pixel positions. The first tests call the cross and route functions directly. The
 * later ones go through DrawOverlay, which takes the typed texts, draws a cross for each point it
 * accepts and then, if asked, the sample routes.
 */
#include "geometry/OverlayMarks.h"

#include <gtest/gtest.h>

#include <limits>

#include "geometry/Projection.h"
#include "support/CaseName.h"
#include "support/FakeToolView.h"

namespace maputil {
namespace {

using testing::RecordingSurface;
using Line = RecordingSurface::Line;
using Rectangle = RecordingSurface::Rectangle;

// Projection with these values: longitude 12.5054 gives 317 + 12.5054 * 1.7639 = 339.06, so column
// 339; latitude 41.8901 gives 146 - 41.8901 * 1.6222 = 78.05, so row 78.
const MapCalibration kWorld{317, 146, 1.7639f, 1.6222f};
const std::string kRangeText =
    "longitude must be greater than -180.0 and lower than 180.0\n"
    "latitude must be greater than -90.0 and lower than 90.0";

TEST(OverlayMarks, CrossIsTwoFortyPixelArmsOnThePoint) {
    RecordingSurface surface;
    DrawCross(surface, kWorld, {12.5054f, 41.8901f});
    EXPECT_EQ(surface.lines, (std::vector<Line>{{{339, 58}, {339, 98}}, {{319, 78}, {359, 78}}}));
    EXPECT_TRUE(surface.rectangles.empty());
}

TEST(OverlayMarks, RouteIsALineWithABoxOnEachEnd) {
    RecordingSurface surface;
    DrawRoute(surface, {0, 0, 1.0f, 1.0f}, {10.0f, -20.0f}, {30.0f, 40.0f});
    EXPECT_EQ(surface.lines, (std::vector<Line>{{{10, 20}, {30, -40}}}));
    // Around an end at (x, y) the box runs from (x - 1, y - 2) to (x + 2, y + 2): (10, 20) gives
    // 9, 18, 12, 22.
    EXPECT_EQ(surface.rectangles, (std::vector<Rectangle>{{9, 18, 12, 22}, {29, -42, 32, -38}}));
}

TEST(OverlayMarks, MarksAroundAPointWithoutPixelDoNotOverflow) {
    RecordingSurface surface;
    const MapCalibration broken{0, 0, std::numeric_limits<float>::quiet_NaN(), 1.0f};
    DrawCross(surface, broken, {1.0f, 1.0f});
    DrawRoute(surface, broken, {1.0f, 1.0f}, {2.0f, 2.0f});
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // The NaN ratio puts the column at the lowest 32-bit value. The arm's left end, 20 further
    // left, stays at that limit instead of wrapping round to a large positive column.
    EXPECT_EQ(surface.lines[1], (Line{{kMin, -1}, {kMin + 20, -1}}));
    EXPECT_EQ(surface.rectangles[0], (Rectangle{kMin, -3, kMin + 2, 1}));
}

// The inputs are longitude and latitude of point 1, then of point 2, then whether to draw the
// routes. The readouts hold column and row in the same order, and stay empty for a point that is
// missing or refused.
struct OverlayCase {
    const char* what;
    OverlayInputs inputs;
    std::array<std::string, ReadoutCount> readouts;
    std::vector<std::string> warningCaptions;
    std::size_t crosses;

    friend void PrintTo(const OverlayCase& c, std::ostream* out) { *out << c.what; }
};

class OverlayDrawing : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(OverlayDrawing, ValidatesReferencePointsAndFillsReadouts) {
    const auto& c = GetParam();
    RecordingSurface surface;
    const OverlayResult result = DrawOverlay(surface, kWorld, c.inputs);
    EXPECT_EQ(result.readouts, c.readouts);
    std::vector<std::string> captions;
    for (const auto& warning : result.warnings) {
        captions.push_back(warning.caption);
        EXPECT_EQ(warning.text, kRangeText);
    }
    EXPECT_EQ(captions, c.warningCaptions);
    // A cross is two lines, and no case here asks for routes, which would add lines of their own.
    EXPECT_EQ(surface.lines.size(), 2 * c.crosses);
}

// The bounds themselves are accepted. There the column for -180 comes to -0.502 and is cut toward
// zero to 0, while 634.502 becomes 634 and row 291.998 becomes 291.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlayDrawing,
    ::testing::Values(
        OverlayCase{"nothing typed", {}, {}, {}, 0},
        OverlayCase{"only a longitude", {"12", "", "", "", false}, {}, {}, 0},
        OverlayCase{"Rome and London",
                    {"12.5054", "41.8901", "-0.1264", "51.5086", false},
                    {"339", "78", "316", "62"},
                    {},
                    2},
        OverlayCase{"bounds are accepted",
                    {"-180", "90", "180", "-90", false},
                    {"0", "0", "634", "291"},
                    {},
                    2},
        OverlayCase{"point 1 out of range",
                    {"181", "0", "1", "1", false},
                    {"", "", "318", "144"},
                    {"error longitude1 or latitude1 point"},
                    1},
        OverlayCase{"both out of range",
                    {"0", "-90.5", "1e999", "0", false},
                    {},
                    {"error longitude1 or latitude1 point", "error longitude2 or latitude2 point"},
                    0},
        OverlayCase{"only 8 characters are read",
                    {"12345678999", "0", "1.000000009", "1", false},
                    {"", "", "318", "144"},
                    {"error longitude1 or latitude1 point"},
                    1},
        OverlayCase{"text reads as 0", {"abc", "x", "", "", false}, {"317", "146", "", ""}, {}, 1}),
    testing::CaseName());

TEST(OverlayMarks, RoutesAreTheNineSegmentsInTableOrderAfterTheCrosses) {
    RecordingSurface surface;
    DrawOverlay(surface, kWorld, {"12.5054", "41.8901", "", "", true});
    ASSERT_EQ(surface.lines.size(), 2 + SampleRoutes.size());
    ASSERT_EQ(surface.rectangles.size(), 2 * SampleRoutes.size());
    for (std::size_t i = 0; i < SampleRoutes.size(); ++i) {
        const auto& route = SampleRoutes[i];
        EXPECT_EQ(surface.lines[2 + i].from,
                  ProjectPoint(kWorld, route.from.longitude, route.from.latitude));
        EXPECT_EQ(surface.lines[2 + i].to,
                  ProjectPoint(kWorld, route.to.longitude, route.to.latitude));
    }
    // san luca to new-york comes first, london to new-york last
    EXPECT_EQ(surface.lines[2].from, (PixelPoint{123, 108}));
    // The loop takes its expected values from the table itself; these fixed pixels also catch a
    // change in the table's order.
    EXPECT_EQ(surface.lines.back().to, (PixelPoint{186, 79}));
}

}  // namespace
}  // namespace maputil
