#include "view/MapView.h"

#include <gtest/gtest.h>

#include "support/TestImages.h"

namespace maputil {
namespace {

constexpr QRgb kBackground = 0xFF'F0F0F0;
constexpr Rgb kInk{0, 150, 0};
constexpr QRgb kInkPixel = 0xFF'009600;

const OverlayMarks kNoMarks;

TEST(MapView, KeyPixelsShowTheBackgroundAndTheMarksGoOnTop) {
    const QImage map = testing::SolidImage(635, 292, QColor(10, 20, 30), 50, QColor(255, 0, 255));
    const QImage before = map.copy();
    QImage frame;
    OverlayMarks lines;
    lines.lines = {{{0, 100}, {635, 100}}, {{10, 0}, {10, 292}}};
    DrawTransparentMap(frame, map, kBackground, kInk, lines);
    ASSERT_EQ(frame.size(), QSize(635, 292));
    EXPECT_EQ(frame.pixel(20, 20), kBackground);
    EXPECT_EQ(frame.pixel(60, 60), qRgb(10, 20, 30));
    EXPECT_EQ(frame.pixel(300, 100), kInkPixel);
    EXPECT_EQ(frame.pixel(10, 20), kInkPixel);  // marks also cover key pixels
    EXPECT_EQ(map, before);                     // the map itself is never changed
}

TEST(MapView, AMapWithoutKeyPixelsIsShownAsItIs) {
    QImage map(635, 292, QImage::Format_RGB32);
    for (int y = 0; y < map.height(); ++y) {
        for (int x = 0; x < map.width(); ++x) {
            map.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 255));  // blue never 255
        }
    }
    QImage frame;
    DrawTransparentMap(frame, map, kBackground, kInk, kNoMarks);
    EXPECT_EQ(frame, map);
}

TEST(MapView, ReusesTheFramesPixelsUnlessSomeoneElseHoldsThem) {
    const QImage map = testing::SolidImage(635, 292, QColor(1, 2, 3), 10, QColor(255, 0, 255));
    OverlayMarks mark;
    mark.boxes = {{100, 100, 101, 101}};
    QImage frame;
    DrawTransparentMap(frame, map, kBackground, kInk, mark);
    const uchar* pixels = frame.constBits();
    DrawTransparentMap(frame, map, kBackground, kInk, kNoMarks);
    EXPECT_EQ(frame.constBits(), pixels);
    EXPECT_EQ(frame.pixel(100, 100), qRgb(1, 2, 3));  // the earlier mark is gone
    EXPECT_EQ(frame.pixel(5, 5), kBackground);

    const QImage shown = frame;  // as the widget still shows it
    DrawTransparentMap(frame, map, kBackground, kInk, mark);
    EXPECT_EQ(shown.pixel(100, 100), qRgb(1, 2, 3));
    EXPECT_EQ(frame.pixel(100, 100), kInkPixel);
}

TEST(MapView, WithoutAMapNothingIsDrawn) {
    QImage frame(635, 292, QImage::Format_RGB32);
    OverlayMarks marks;
    marks.lines = {{{0, 0}, {9, 9}}};
    DrawTransparentMap(frame, QImage(), kBackground, kInk, marks);
    EXPECT_TRUE(frame.isNull());
}

}  // namespace
}  // namespace maputil
