/*
 * Checks that the region worked out for a set of overlay marks covers the pixels that drawing them
 * changes. A case's marks go two ways: into a MarkedArea for a 635 by 292 map, and through
 * RasterOverlaySurface onto a plain frame at several device pixel ratios. Each changed device
 * pixel is then taken back to its map pixel and looked up in the region. The region is computed
 * once, in map pixels, and has to serve all the ratios.
 */
#include "view/MarkedArea.h"

#include <gtest/gtest.h>

#include <QImage>
#include <limits>
#include <string>

#include "view/RasterOverlaySurface.h"

namespace maputil {
namespace {

// The frame's fill. The marks are drawn in {250, 0, 0}, so a pixel that differs from this one was
// drawn.
constexpr QRgb kMap = 0xFF'203040;

struct AreaCase {
    const char* name;
    OverlayMarks marks;
};

OverlayMarks Lines(std::initializer_list<MarkLine> lines) {
    OverlayMarks marks;
    marks.lines = lines;
    return marks;
}

// The span from -kFar to kFar is 4294967294, which does not fit in 32 bits, though both ends do.
constexpr std::int32_t kFar = std::numeric_limits<std::int32_t>::max();

const AreaCase kCases[] = {
    {"FlatSteepAndDiagonalLinesEveryWay", Lines({{{10, 10}, {600, 40}},
                                                 {{600, 280}, {20, 250}},
                                                 {{300, 5}, {320, 290}},
                                                 {{330, 290}, {310, 3}},
                                                 {{0, 0}, {291, 291}},
                                                 {{634, 0}, {343, 291}}})},
    {"LinesFromFarOff", Lines({{{-kFar, -kFar}, {kFar, kFar}},
                               {{-kFar, 100}, {kFar, 140}},
                               {{317, -kFar}, {320, kFar}},
                               {{-5000, 200}, {7000, -30}}})},
    {"ShortLinesAndACross",
     [] {
         OverlayMarks marks = Lines({{{5, 5}, {6, 5}}, {{7, 7}, {7, 9}}});
         AddCross(marks, {339, 78});
         AddCross(marks, {1, 290});
         return marks;
     }()},
    {"GuidesBoxesAndRings",
     [] {
         OverlayMarks marks;
         // Row 400 lies below the map's 292 rows, and column 634 is its last one.
         marks.guides = {{true, 146, GuideStyle::Major, ""},
                         {false, 317, GuideStyle::Minor, ""},
                         {false, 634, GuideStyle::Major, ""},
                         {true, 400, GuideStyle::Major, ""}};
         // The second and third boxes hang over the bottom right and top left corners; the last
         // ring has radius 0.
         marks.boxes = {{100, 100, 104, 104}, {630, 288, 640, 300}, {-4, -4, 2, 2}};
         marks.rings = {{{200, 150}, 12}, {{2, 2}, 6}, {{634, 291}, 0}};
         return marks;
     }()},
};

class MarkedAreaHolds : public ::testing::TestWithParam<AreaCase> {};

// Every pixel the surface draws for the marks, at every device pixel ratio, lies in the area:
// a part of the frame left out would show the marks of a frame before.
TEST_P(MarkedAreaHolds, EveryPixelTheSurfaceDraws) {
    const AreaCase& c = GetParam();
    MarkedArea area(QSize(635, 292));
    area.Add(c.marks);
    const QRegion region = area.Region();
    for (const qreal scale : {1.0, 1.5, 2.0, 2.25, 3.0}) {
        QImage frame(qRound(635 * scale), qRound(292 * scale), QImage::Format_RGB32);
        frame.fill(kMap);
        frame.setDevicePixelRatio(scale);
        RasterOverlaySurface(frame, {250, 0, 0}).Draw(c.marks);
        int drawn = 0;
        int outside = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                if (frame.pixel(x, y) == kMap) {
                    continue;
                }
                ++drawn;
                // The map pixel (the widget's) that this device pixel shows.
                const QPoint at(static_cast<int>(x / scale), static_cast<int>(y / scale));
                // At 1.5, device columns 3 and 4 give 2 and 2.67, so both belong to map column 2.
                outside += region.contains(at) ? 0 : 1;
            }
        }
        // With nothing drawn, the check for pixels outside would pass without testing anything.
        EXPECT_GT(drawn, 0) << c.name << " at " << scale;
        EXPECT_EQ(outside, 0) << c.name << " at " << scale;
    }
    // Coarse, but far from the whole map where the marks are few.
    if (c.marks.guides.empty() && std::string(c.name) != "LinesFromFarOff") {
        // The rectangles of a QRegion do not overlap, so their areas add up to the pixels covered.
        // The limit is 92710 of 185420.
        qint64 covered = 0;
        for (const QRect& rect : region) {
            covered += qint64{rect.width()} * rect.height();
        }
        EXPECT_LT(covered, 635 * 292 / 2) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Marks, MarkedAreaHolds, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MarkedArea, NoMarksNoArea) {
    MarkedArea area(QSize(635, 292));
    area.Add({});
    EXPECT_TRUE(area.Region().isEmpty());
}

}  // namespace
}  // namespace maputil
