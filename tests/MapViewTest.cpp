#include "view/MapView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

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

// The keyed map is made in the image given where that has the map's size in 32-bit RGB and
// is held nowhere else, and its pixels are the same either way.
TEST(MapView, AKeyedMapIsMadeInTheImageGivenWhereItFits) {
    const QImage map = testing::SolidImage(635, 292, QColor(1, 2, 3), 10, QColor(255, 0, 255));
    const QImage plain = KeyedMap(map, kBackground);
    struct Case {
        const char* what;
        QSize size;
        QImage::Format format;
        bool heldElsewhere;
        bool used;
    };
    const Case cases[] = {
        {"the map's size in 32-bit RGB", {635, 292}, QImage::Format_RGB32, false, true},
        {"held elsewhere too", {635, 292}, QImage::Format_RGB32, true, false},
        {"another size", {635, 291}, QImage::Format_RGB32, false, false},
        {"another format", {635, 292}, QImage::Format_ARGB32, false, false},
    };
    for (const Case& c : cases) {
        QImage into(c.size, c.format);
        into.fill(Qt::black);
        const QImage elsewhere = c.heldElsewhere ? into : QImage();
        const uchar* pixels = into.constBits();
        const QImage keyed = KeyedMap(map, kBackground, std::move(into));
        EXPECT_EQ(keyed, plain) << c.what;
        EXPECT_EQ(keyed.constBits() == pixels, c.used) << c.what;
        if (c.heldElsewhere) {
            EXPECT_EQ(elsewhere.pixel(0, 0), qRgb(0, 0, 0)) << c.what;
        }
    }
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

// A keyed map made elsewhere is the start of the next frame made in full, where it was made
// for that map and that background, and the frame is the one made afresh either way.
TEST(MapComposer, StartsFromAKeyedMapOnlyWhereItWasMadeForTheMapAndBackground) {
    const QImage world = testing::SolidImage(635, 292, QColor(10, 20, 30), 50, QColor(255, 0, 255));
    const QImage other = testing::SolidImage(635, 292, QColor(90, 80, 70), 20, QColor(255, 0, 255));
    OverlayMarks crossed;
    crossed.lines = {{{0, 100}, {635, 100}}, {{10, 0}, {10, 292}}};
    struct Case {
        const char* name;
        const QImage* offeredMap;
        QRgb offeredBackground;
        qreal scale;
        bool taken;
    };
    const Case cases[] = {
        {"its map and background", &world, kBackground, 1.0, true},
        {"another background", &world, 0xFF'102030, 1.0, false},
        {"another map", &other, kBackground, 1.0, false},
        {"twice the scale", &world, kBackground, 2.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage expected;
        MapComposer().Compose(expected, world, kBackground, kInk, crossed, c.scale);
        MapComposer composer;
        QImage keyed = KeyedMap(*c.offeredMap, c.offeredBackground);
        const uchar* offered = keyed.constBits();
        composer.Offer(std::move(keyed), *c.offeredMap, c.offeredBackground);
        QImage frame;
        composer.Compose(frame, world, kBackground, kInk, crossed, c.scale);
        EXPECT_EQ(frame, expected);
        EXPECT_EQ(frame.constBits() == offered, c.taken);
        // An offer serves the next composition or none.
        frame = QImage();
        composer.Compose(frame, world, kBackground, kInk, crossed, c.scale);
        EXPECT_EQ(frame, expected);
    }
}

// The pixels that differ between two frames of one size and lie outside the region reported,
// which counts map pixels.
int MissedPixels(const QImage& before, const QImage& after, const QRegion& changed, int scale) {
    int missed = 0;
    for (int y = 0; y < after.height(); ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* is = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        if (std::memcmp(was, is, static_cast<std::size_t>(after.width()) * sizeof(QRgb)) == 0) {
            continue;
        }
        for (int x = 0; x < after.width(); ++x) {
            if (was[x] != is[x] && !changed.contains(QPoint(x / scale, y / scale))) {
                ++missed;
            }
        }
    }
    return missed;
}

// The window repaints only the region a frame reports, so every pixel that differs from the
// frame before must lie in it, at every scale; a frame made in full reports all of it. A nudge
// of a few marks reports far less than the whole frame.
TEST(MapComposer, ReportsEveryPixelItChanged) {
    const QImage world = testing::SolidImage(635, 292, QColor(10, 20, 30), 50, QColor(255, 0, 255));
    OverlayMarks crossed;
    crossed.lines = {{{20, 30}, {600, 250}}, {{300, 10}, {310, 280}}, {{-50, 100}, {700, 120}},
                     {{600, 20}, {40, 260}}, {{5, 5}, {6, 6}},        {{400, 290}, {420, 330}}};
    crossed.boxes = {{100, 100, 110, 110}};
    crossed.rings = {{{500, 60}, 6}};
    OverlayMarks nudged = crossed;
    for (MarkLine& line : nudged.lines) {
        ++line.from.x;
        ++line.to.x;
    }
    nudged.boxes = {{101, 99, 111, 109}};
    nudged.rings = {{{501, 60}, 6}, {{100, 270}, 3}};
    OverlayMarks guided = nudged;
    guided.guides = {{true, 150, GuideStyle::Minor, ""}, {false, 300, GuideStyle::Major, ""}};
    // Two small crosses, as two typed points give.
    OverlayMarks pinned;
    pinned.lines = {{{330, 70}, {349, 70}},
                    {{339, 61}, {339, 80}},
                    {{306, 62}, {325, 62}},
                    {{316, 53}, {316, 72}}};
    OverlayMarks pinnedNudged = pinned;
    for (MarkLine& line : pinnedNudged.lines) {
        --line.from.y;
        --line.to.y;
    }
    struct Step {
        const char* name;
        const OverlayMarks* marks;
        bool whole;  // the frame is made in full
        bool small;  // what changed is a small part of it
    };
    const Step steps[] = {
        {"first", &crossed, true, false},       {"nudged", &nudged, false, false},
        {"back", &crossed, false, false},       {"guides", &guided, false, false},
        {"no marks", &kNoMarks, false, false},  {"again", &crossed, false, false},
        {"two crosses", &pinned, false, false}, {"crosses nudged", &pinnedNudged, false, true},
        {"crosses back", &pinned, false, true},
    };
    for (const qreal scale : {1.0, 2.0, 1.5}) {
        MapComposer composer;
        QImage frame;
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.name) + " at " + std::to_string(scale));
            const QImage before = frame.copy();
            const QRegion changed =
                composer.Compose(frame, world, kBackground, kInk, *step.marks, scale);
            const bool whole = step.whole || scale != std::round(scale);
            if (whole) {
                EXPECT_EQ(changed, QRegion(0, 0, 635, 292));
                continue;
            }
            ASSERT_EQ(frame.size(), before.size());
            EXPECT_EQ(MissedPixels(before, frame, changed, static_cast<int>(scale)), 0);
            qint64 area = 0;
            for (const QRect& rect : changed) {
                area += qint64{rect.width()} * rect.height();
            }
            if (step.small) {
                EXPECT_LT(area, 635 * 292 / 20) << "not much smaller than the whole frame";
            }
        }
    }
}

// The region is found from the marks, not from their pixels, so each kind of mark is drawn
// alone, then taken off again, where nothing else hides a region too small for it: lines of
// every slope and length, some from far off the image, boxes given either way round and rings
// of every size, from a fixed seed.
TEST(MapComposer, ReportsEachMarkAlone) {
    const QImage world = testing::SolidImage(635, 292, QColor(10, 20, 30), 50, QColor(255, 0, 255));
    std::mt19937 random(20261220);
    const auto coordinate = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<OverlayMarks> singles;
    for (int i = 0; i < 300; ++i) {
        const int reach = i % 10 == 0 ? 100000 : 700;
        OverlayMarks line;
        line.lines = {{{coordinate(-reach, reach), coordinate(-reach, reach)},
                       {coordinate(-reach, reach), coordinate(-reach, reach)}}};
        singles.push_back(line);
        const int x = coordinate(0, 634);
        const int y = coordinate(0, 291);
        line.lines = {{{x, y}, {x + coordinate(-40, 40), y + coordinate(-40, 40)}}};
        singles.push_back(line);
    }
    for (int i = 0; i < 40; ++i) {
        OverlayMarks box;
        box.boxes = {{coordinate(-10, 645), coordinate(-10, 300), coordinate(-10, 645),
                      coordinate(-10, 300)}};
        singles.push_back(box);
        OverlayMarks ring;
        ring.rings = {{{coordinate(-20, 655), coordinate(-20, 310)}, coordinate(-3, 60)}};
        singles.push_back(ring);
        OverlayMarks guide;
        guide.guides = {{i % 2 == 0, coordinate(-2, 640), GuideStyle::Major, ""}};
        singles.push_back(guide);
    }
    for (const int scale : {1, 2}) {
        MapComposer composer;
        QImage frame;
        composer.Compose(frame, world, kBackground, kInk, kNoMarks, scale);
        for (std::size_t i = 0; i < singles.size(); ++i) {
            for (const OverlayMarks* marks :
                 {static_cast<const OverlayMarks*>(&singles[i]), &kNoMarks}) {
                SCOPED_TRACE("mark " + std::to_string(i) +
                             (marks == &kNoMarks ? " taken off" : "") + " at " +
                             std::to_string(scale));
                const QImage before = frame.copy();
                const QRegion changed =
                    composer.Compose(frame, world, kBackground, kInk, *marks, scale);
                ASSERT_EQ(MissedPixels(before, frame, changed, scale), 0);
            }
        }
    }
}

}  // namespace
}  // namespace maputil
