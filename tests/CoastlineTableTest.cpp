/*
 * Checks the built-in coastline table and its projection into an image. The table keeps longitude
 * and latitude alternately as whole units, CoastlineUnitsPerDegree to the degree, in one array
 * that is divided into lines. The first two tests read those numbers directly, one for the shape
 * of the lines and one for their place on the globe; the last passes the table through
 * ProjectCoastlines and checks the clipping.
 */
#include "resources/CoastlineTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/CoastlineProjection.h"

namespace maputil {
namespace {

constexpr int kUnit = CoastlineUnitsPerDegree;

TEST(CoastlineTable, LinesAreRingsOrEndOnTheDateLine) {
    const CoastlineTable table = Coastlines();
    ASSERT_GT(table.LineCount(), 1000u);
    // At most 1,048,576 bytes for points and line starts together.
    EXPECT_LE(table.points.size_bytes() + table.starts.size_bytes(), 1u << 20);
    std::size_t cut = 0;
    for (std::size_t l = 0; l < table.LineCount(); ++l) {
        const auto line = table.Line(l);
        // Four numbers are two points, the least that makes a line; the index arithmetic below
        // relies on it.
        ASSERT_GE(line.size(), 4u) << l;
        for (std::size_t i = 0; i < line.size(); i += 2) {
            ASSERT_LE(std::abs(line[i]), 180 * kUnit);
            ASSERT_LE(std::abs(line[i + 1]), 90 * kUnit);
        }
        // A ring repeats its first point at the end. The last longitude is the second to last
        // number and the last latitude the very last.
        const bool ring = line[0] == line[line.size() - 2] && line[1] == line.back();
        if (!ring) {
            // a piece of a coast across the date line: both its ends lie on it
            EXPECT_EQ(std::abs(line[0]), 180 * kUnit) << l;
            EXPECT_EQ(std::abs(line[line.size() - 2]), 180 * kUnit) << l;
            ++cut;
        }
    }
    EXPECT_GT(cut, 0u);  // Chukotka, Fiji, Antarctica
}

// Places on the coast are on a line, within the table's simplification.
TEST(CoastlineTable, KnownCoastsAreWhereTheyAre) {
    const struct {
        const char* name;
        double lon, lat;
    } places[] = {
        {"Cabo da Roca", -9.50, 38.78},
        {"Cape Agulhas", 20.00, -34.83},
        {"Cape Horn", -67.27, -55.98},
        {"Dover", 1.31, 51.12},
    };
    const CoastlineTable table = Coastlines();
    for (const auto& place : places) {
        double nearest = 1e9;
        // Measures to the table's points and not to the lines between them, which is stricter. The
        // distance is in plain degrees, without shortening longitude towards the poles.
        for (std::size_t i = 0; i + 1 < table.points.size(); i += 2) {
            nearest =
                std::min(nearest, std::hypot(table.points[i] / double(kUnit) - place.lon,
                                             table.points[i + 1] / double(kUnit) - place.lat));
        }
        EXPECT_LT(nearest, 0.15) << place.name;
    }
}

TEST(CoastlineProjection, SegmentsAreClippedToTheImage) {
    // The bounds are inclusive: a segment cut at the right edge may end exactly on 635.
    const auto segments = ProjectCoastlines(Coastlines(), {317, 146, 1.7639f, 1.6222f}, 635, 292);
    ASSERT_GT(segments.size(), 10000u);
    for (const PixelSegment& s : segments) {
        for (const double x : {s.x0, s.x1}) {
            ASSERT_TRUE(x >= 0 && x <= 635) << x;
        }
        for (const double y : {s.y0, s.y1}) {
            ASSERT_TRUE(y >= 0 && y <= 292) << y;
        }
    }
    // A map of Europe sees a part of them, cut at its edges.
    const auto europe = ProjectCoastlines(Coastlines(), {226, 500, 9.0714f, 6.9524f}, 635, 292);
    EXPECT_GT(europe.size(), 1000u);
    // The left edge lies near 24.9 degrees west, and a coast crossing it must be cut to exactly 0,
    // not merely close to it.
    EXPECT_TRUE(
        std::ranges::any_of(europe, [](const PixelSegment& s) { return s.x0 == 0 || s.x1 == 0; }));
    // With one pixel a degree around (5000, 5000) the world spans x from 4820 to 5180, far outside
    // the image.
    EXPECT_TRUE(ProjectCoastlines(Coastlines(), {5000, 5000, 1.0f, 1.0f}, 635, 292).empty());
}

}  // namespace
}  // namespace maputil
