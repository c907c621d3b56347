/*
 * Checks how a map frame is drawn, at two levels. DrawTransparentMap and KeyedMap are called
 * directly on single images, while MapComposer, which takes its picture from a QtMapImageSource,
 * is held to what DrawTransparentMap followed by DrawMapDecorations gives for the same scene.
 * Compose returns whether the frame changed and Frame hands out the result, so a test loads an
 * image, composes, and only then reads pixels. Colours are compared exactly, at points chosen on a
 * mark or just beside it.
 */
#include "view/MapComposer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/TempFolder.h"
#include "support/TestImages.h"
#include "view/MapDecorations.h"
#include "view/QtMapImageSource.h"

namespace maputil {
namespace {

// QImage::pixel reports an opaque image's colours with the alpha byte set, so expected values
// carry 0xFF on top.
constexpr QRgb kBackground = 0xFF'F0F0F0;
constexpr Rgb kInk{0, 150, 0};
// The same colour as kInk in pixel form: green 150 is 0x96.
constexpr QRgb kInkPixel = 0xFF'009600;

const OverlayMarks kNoMarks;

TEST(MapComposer, KeyPixelsShowTheBackgroundAndTheMarksGoOnTop) {
    const QImage map = testing::SolidImage(635, 292, QColor(10, 20, 30), 50, QColor(255, 0, 255));
    // A deep copy with its own pixels, so that a write into the map's buffer would show in the
    // comparison at the end.
    const QImage before = map.copy();
    QImage frame;
    OverlayMarks lines;
    // The ends 635 and 292 lie one past the last column and row. The second line runs down column
    // 10, through the key area that pixel (20, 20) samples.
    lines.lines = {{{0, 100}, {635, 100}}, {{10, 0}, {10, 292}}};
    DrawTransparentMap(frame, map, kBackground, kInk, lines);
    ASSERT_EQ(frame.size(), QSize(635, 292));
    EXPECT_EQ(frame.pixel(20, 20), kBackground);
    EXPECT_EQ(frame.pixel(60, 60), qRgb(10, 20, 30));
    EXPECT_EQ(frame.pixel(300, 100), kInkPixel);
    EXPECT_EQ(frame.pixel(10, 20), kInkPixel);  // marks also cover key pixels
    EXPECT_EQ(map, before);                     // the map itself is never changed
}

TEST(MapComposer, AMapWithoutKeyPixelsIsShownAsItIs) {
    QImage map(635, 292, QImage::Format_RGB32);
    for (int y = 0; y < map.height(); ++y) {
        for (int x = 0; x < map.width(); ++x) {
            // Red and green do reach the key's 255 and 0, for instance at (255, 0), so it is the
            // blue, at most 254, that keeps every pixel apart from the key.
            map.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 255));  // blue never 255
        }
    }
    QImage frame;
    DrawTransparentMap(frame, map, kBackground, kInk, kNoMarks);
    EXPECT_EQ(frame, map);
}

TEST(MapComposer, OneKeyPixelInTheLastCornerIsStillReplaced) {
    QImage map(635, 292, QImage::Format_RGB32);
    map.fill(qRgb(10, 20, 30));
    // This is the last pixel of the last row, which a search for key pixels stopping one short
    // would miss.
    map.setPixel(634, 291, TransparentKey);
    const QImage keyed = KeyedMap(map, kBackground);
    EXPECT_EQ(keyed.pixel(634, 291), kBackground);
    EXPECT_EQ(keyed.pixel(633, 291), qRgb(10, 20, 30));
    // An RGB32 pixel reads back with full alpha, so the key needs the same alpha before the two
    // can be equal.
    EXPECT_EQ(map.pixel(634, 291), TransparentKey | 0xFF000000u);  // the map keeps its own
}

TEST(MapComposer, WithoutAMapNothingIsDrawn) {
    // Starts as a real image, so a null frame afterwards shows that the call emptied it and did
    // not just leave it alone.
    QImage frame(635, 292, QImage::Format_RGB32);
    OverlayMarks marks;
    marks.lines = {{{0, 0}, {9, 9}}};
    DrawTransparentMap(frame, QImage(), kBackground, kInk, marks);
    EXPECT_TRUE(frame.isNull());
}

// Each frame the composer leaves is the one made afresh from the scene: the map keyed, the
// marks on top, the decorations over them, whatever came before it.
TEST(MapComposer, EveryFrameIsTheOneMadeAfresh) {
    testing::TempFolder folder;
    const QImage world = testing::SolidImage(635, 292, QColor(10, 20, 30), 50, QColor(255, 0, 255));
    const QImage other = testing::SolidImage(635, 292, QColor(90, 80, 70), 20, QColor(255, 0, 255));
    // PNG is lossless, so the key colour comes back exactly; a lossy format could shift it and
    // leave key pixels unmatched.
    testing::SaveImage(world, folder / "World.png", "PNG");
    testing::SaveImage(other, folder / "Other.png", "PNG");
    OverlayMarks crossed;
    // The lines cross at (10, 100), which lies within both boxes below, so several marks meet on
    // the same pixels.
    crossed.lines = {{{0, 100}, {635, 100}}, {{10, 0}, {10, 292}}};
    crossed.boxes = {{5, 95, 20, 110}, {8, 98, 12, 102}};  // overlapping twice
    crossed.guides = {{true, 150, GuideStyle::Minor, ToolText::Verbatim("0\u00b0")},
                      {false, 300, GuideStyle::Major, {}}};
    crossed.rings = {{{200, 100}, 4}};
    // The lines, the large box and the first ring of `crossed` moved by one pixel right and down,
    // with the small box and the guides gone. Going from one to the other leaves nearly every old
    // mark pixel to be restored to the map, so a leftover would show.
    OverlayMarks nudged;
    nudged.lines = {{{0, 101}, {635, 101}}, {{11, 0}, {11, 292}}};
    nudged.boxes = {{6, 96, 21, 111}};
    nudged.rings = {{{201, 100}, 4}, {{1, 1}, 4}};
    // A 20 pixel wide area around the ring at (200, 100), shown in an inset 80 wide, four times as
    // large.
    const std::vector<Loupe> loupe = {{{190, 90, 210, 110}, {500, 200, 580, 280}}};
    struct Step {
        const char* name;
        const char* file;  // loaded before the step, if any
        QRgb background;
        Rgb ink;
        const OverlayMarks* marks;
        std::vector<Loupe> loupes;
        // What Compose should return, measured against the step before.
        bool changed;
    };
    // The order matters, since each step starts from the frame the previous one left. Only an
    // identical scene counts as unchanged: loading Other.png a second time is a change although
    // its pixels are the same.
    const Step steps[] = {
        {"first", "World.png", kBackground, kInk, &crossed, {}, true},
        {"the same again", nullptr, kBackground, kInk, &crossed, {}, false},
        {"nudged", nullptr, kBackground, kInk, &nudged, {}, true},
        {"back", nullptr, kBackground, kInk, &crossed, {}, true},
        {"with a loupe", nullptr, kBackground, kInk, &crossed, loupe, true},
        {"recoloured", nullptr, kBackground, Rgb{0, 0, 255}, &crossed, {}, true},
        {"no marks", nullptr, kBackground, kInk, &kNoMarks, {}, true},
        {"other background", nullptr, 0xFF'102030, kInk, &nudged, {}, true},
        {"other map", "Other.png", 0xFF'102030, kInk, &nudged, {}, true},
        {"the same map read again", "Other.png", 0xFF'102030, kInk, &nudged, {}, true},
    };
    QtMapImageSource images;
    // Made before anything is loaded; later loads reach the composer through `images`, without a
    // call to tell it.
    MapComposer composer(images);
    QImage held;  // a frame the widget still shows
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.file != nullptr) {
            ASSERT_TRUE(images.Load(folder / step.file));
        }
        const QImage before = held;
        EXPECT_EQ(composer.Compose(
                      {true, step.background, step.ink, *step.marks, {}, {}, step.loupes, 1.0, {}}),
                  step.changed);
        // The reference frame is built from nothing at each step, so anything the composer carried
        // over wrongly from an earlier frame makes the two differ.
        QImage expected;
        DrawTransparentMap(expected, images.Image(), step.background, step.ink, *step.marks);
        DrawMapDecorations(expected, step.marks->guides, step.loupes, step.ink);
        EXPECT_EQ(composer.Frame(), expected);
        EXPECT_EQ(held, before);  // a frame shown is never written
        // Kept through the next Compose, as a widget would keep it, so the composer has to produce
        // its new frame while the old one is in use.
        held = composer.Frame();
    }
    // With the image hidden the marks do not matter: the frame turns null, and losing the last
    // picture counts as a change.
    EXPECT_TRUE(composer.Compose({false, kBackground, kInk, crossed, {}, {}, {}, 1.0, {}}));
    EXPECT_TRUE(composer.Frame().isNull());
}

// On a high-density screen the frame has the device's pixels: the map scaled, every mark
// pixel a block of whole device pixels where its map pixel lies.
TEST(MapComposer, AFrameAtAScaleHasTheDevicesPixels) {
    testing::TempFolder folder;
    testing::SaveImage(testing::SolidImage(635, 292, QColor(10, 20, 30), 50, QColor(255, 0, 255)),
                       folder / "World.png", "PNG");
    QtMapImageSource images;
    ASSERT_TRUE(images.Load(folder / "World.png"));
    MapComposer composer(images);
    OverlayMarks marks;
    marks.lines = {{{0, 100}, {635, 100}}};
    ASSERT_TRUE(composer.Compose({true, kBackground, kInk, marks, {}, {}, {}, 2.0, {}}));
    const QImage& frame = composer.Frame();
    // 635 x 292 map pixels at scale 2. Pixel positions below are in device pixels, so (40, 40) is
    // map pixel (20, 20), inside the key area.
    EXPECT_EQ(frame.size(), QSize(1270, 584));
    EXPECT_EQ(frame.devicePixelRatio(), 2.0);
    EXPECT_EQ(frame.pixel(40, 40), kBackground);
    EXPECT_EQ(frame.pixel(300, 300), qRgb(10, 20, 30));
    // Map row 100 covers device rows 200 and 201, and row 202 already belongs to map row 101.
    for (const int y : {200, 201}) {
        EXPECT_EQ(frame.pixel(600, y), kInkPixel) << y;
    }
    EXPECT_EQ(frame.pixel(600, 202), qRgb(10, 20, 30));
}

}  // namespace
}  // namespace maputil

namespace maputil {
namespace {

// The coasts lie over the graticule and under every other mark, in their own colour.
TEST(MapComposer, TheCoastsLieBetweenTheGraticuleAndTheMarks) {
    testing::TempFolder folder;
    testing::SaveImage(testing::SolidImage(635, 292, QColor(10, 20, 30)), folder / "World.png",
                       "PNG");
    QtMapImageSource images;
    ASSERT_TRUE(images.Load(folder / "World.png"));
    MapComposer composer(images);
    FrameContent content;
    content.imageShown = true;
    content.background = kBackground;
    content.colour = kInk;
    content.marks.guides = {{true, 100, GuideStyle::Major, {}}};
    content.marks.lines = {{{0, 150}, {635, 150}}};
    // One point on the guide's row 100, one on the line's row 150 and one on bare map, each in its
    // own column, so each overlap is tested apart.
    content.coastline = {{40, 100}, {41, 150}, {42, 120}};
    content.coastlineColour = {255, 230, 0};
    ASSERT_TRUE(composer.Compose(content));
    const QImage& frame = composer.Frame();
    EXPECT_EQ(frame.pixel(40, 100), qRgb(255, 230, 0));  // over the guide
    EXPECT_EQ(frame.pixel(41, 150), kInkPixel);          // under the mark
    EXPECT_EQ(frame.pixel(42, 120), qRgb(255, 230, 0));
    // The pixel next to the last point keeps the map's colour, so the coast does not spread
    // sideways.
    EXPECT_EQ(frame.pixel(43, 120), qRgb(10, 20, 30));
}

}  // namespace
}  // namespace maputil
