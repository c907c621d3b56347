/*
 * Checks composing a map view in three cases: a map with magenta key pixels, one without them, and
 * no map. Each test passes the marks as a callback that draws on the surface it is given, then
 * inspects the returned frame.
 */
#include "view/MapViewComposer.h"

#include <gtest/gtest.h>

#include "support/TestImages.h"

namespace maputil {
namespace {

constexpr QRgb kBackground = 0xFF'F0F0F0;
constexpr Rgb kInk{0, 150, 0};

TEST(MapViewComposer, KeyPixelsShowTheBackgroundAndTheMarksGoOnTop) {
    const QImage map = testing::SolidImage(635, 292, QColor(10, 20, 30), 50, QColor(255, 0, 255));
    // A deep copy, so even a write into the map's own pixel buffer shows up in the last
    // comparison.
    const QImage before = map.copy();
    const QImage frame = ComposeMapView(&map, kBackground, kInk, [](OverlaySurface& surface) {
        surface.DrawLine({0, 100}, {635, 100});
        surface.DrawLine({10, 0}, {10, 292});
    });
    ASSERT_EQ(frame.size(), QSize(635, 292));
    EXPECT_EQ(frame.pixel(20, 20), kBackground);
    EXPECT_EQ(frame.pixel(60, 60), qRgb(10, 20, 30));
    EXPECT_EQ(frame.pixel(300, 100), qRgb(0, 150, 0));
    EXPECT_EQ(frame.pixel(10, 20), qRgb(0, 150, 0));  // marks also cover key pixels
    EXPECT_EQ(map, before);                           // the map itself is never changed
}

TEST(MapViewComposer, AMapWithoutKeyPixelsIsShownAsItIs) {
    QImage map(635, 292, QImage::Format_RGB32);
    for (int y = 0; y < map.height(); ++y) {
        for (int x = 0; x < map.width(); ++x) {
            // At x = 255, y = 256 red is 255 and green 0, as in the key, but blue is 0.
            map.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 255));  // blue never 255
        }
    }
    const QImage frame = ComposeMapView(&map, kBackground, kInk, [](OverlaySurface&) {});
    EXPECT_EQ(frame, map);
    EXPECT_EQ(ComposeMapView(&map, kBackground, kInk, [](OverlaySurface&) {}), frame);
}

TEST(MapViewComposer, WithoutAMapNothingIsDrawn) {
    // A null frame alone would not tell whether the callback had been called.
    bool overlayRan = false;
    const QImage frame =
        ComposeMapView(nullptr, kBackground, kInk, [&](OverlaySurface&) { overlayRan = true; });
    EXPECT_TRUE(frame.isNull());
    EXPECT_FALSE(overlayRan);
}

}  // namespace
}  // namespace maputil
