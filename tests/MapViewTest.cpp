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

// Each frame the composer leaves must be the one DrawTransparentMap makes afresh, whatever
// came before it: marks moved, overlapping, recoloured, another background or map, and the
// frame written or replaced behind the composer's back.
TEST(MapComposer, EveryFrameIsTheOneMadeAfresh) {
    const QImage world = testing::SolidImage(635, 292, QColor(10, 20, 30), 50, QColor(255, 0, 255));
    const QImage other = testing::SolidImage(635, 292, QColor(90, 80, 70), 20, QColor(255, 0, 255));
    OverlayMarks crossed;
    crossed.lines = {{{0, 100}, {635, 100}}, {{10, 0}, {10, 292}}};
    crossed.boxes = {{5, 95, 20, 110}, {8, 98, 12, 102}};  // overlapping twice
    crossed.guides = {{true, 150, GuideStyle::Minor, "0\u00b0"},
                      {false, 300, GuideStyle::Major, ""}};
    crossed.rings = {{{200, 100}, 4}};
    OverlayMarks nudged;
    nudged.lines = {{{0, 101}, {635, 101}}, {{11, 0}, {11, 292}}};
    nudged.boxes = {{6, 96, 21, 111}};
    nudged.rings = {{{201, 100}, 4}, {{1, 1}, 4}};
    struct Step {
        const char* name;
        const QImage* map;
        QRgb background;
        Rgb ink;
        const OverlayMarks* marks;
        void (*meddle)(QImage& frame);
    };
    const auto none = [](QImage&) {};
    const Step steps[] = {
        {"first", &world, kBackground, kInk, &crossed, none},
        {"nudged", &world, kBackground, kInk, &nudged, none},
        {"back", &world, kBackground, kInk, &crossed, none},
        {"recoloured", &world, kBackground, Rgb{0, 0, 255}, &crossed, none},
        {"no marks", &world, kBackground, kInk, &kNoMarks, none},
        {"other background", &world, 0xFF'102030, kInk, &nudged, none},
        {"other map", &other, 0xFF'102030, kInk, &nudged, none},
        {"written behind its back", &other, 0xFF'102030, kInk, &crossed,
         [](QImage& frame) { frame.setPixel(300, 200, qRgb(1, 1, 1)); }},
        {"replaced behind its back", &other, 0xFF'102030, kInk, &nudged,
         [](QImage& frame) {
             frame = frame.copy();
             frame.fill(Qt::black);
         }},
    };
    MapComposer composer;
    QImage frame;
    QImage held;  // a copy someone keeps, as a painter may
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.meddle(frame);
        const QImage before = held;
        composer.Compose(frame, *step.map, step.background, step.ink, *step.marks);
        QImage expected;
        DrawTransparentMap(expected, *step.map, step.background, step.ink, *step.marks);
        EXPECT_EQ(frame, expected);
        EXPECT_EQ(held, before);  // a copy held elsewhere is never written
        held = frame;
    }
    composer.Compose(frame, QImage(), kBackground, kInk, crossed);
    EXPECT_TRUE(frame.isNull());
}

}  // namespace
}  // namespace maputil
