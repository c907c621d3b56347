/*
 * Checks the grid of parallels and meridians that GraticuleFor lays over a 635 by 292 map image
 * from a calibration. A table gives each calibration with its step in degrees, its lines and how
 * far the two meridians at 180 degrees miss the image's edges; Describe turns the lines into one
 * string, so a failure shows the whole grid at once. The shorter tests hold the step at its limit
 * of 90 degrees, the range of a miss and the hemisphere letters of the labels.
 */
#include "geometry/Graticule.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace maputil {
namespace {

// One line as "label:pixel", "*" before a major line and "!" after one off the image.
std::string Describe(const Graticule& graticule) {
    std::string text;
    for (const auto& line : graticule.lines) {
        if (!text.empty()) {
            text += ' ';
        }
        text += (line.style == GraticuleStyle::Major ? "*" : "") + line.label + ":" +
                std::to_string(line.pixel) + (line.onImage ? "" : "!");
    }
    return text;
}

struct GraticuleCase {
    const char* name;
    MapCalibration calibration;
    int step;
    // Parallels come first, north to south, then meridians, west to east. Lines off the image are
    // left out, except the two meridians at 180 degrees, which stay with their "!".
    std::string lines;
    // Signed columns: the pixel of -180, counted from column 0, and the pixel of +180 less the
    // last column, 634. For "regional", 200 + 180 * 8 = 1640 and 1640 - 634 = 1006. Without a
    // usable x ratio neither has a value.
    std::optional<std::int32_t> missAtWest, missAtEast;
};

TEST(Graticule, LinesOfTheCalibrationThatMeetTheImage) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const GraticuleCase cases[] = {
        // -180 lies at -0.502 and truncates onto column 0; +180 at 634.502, the last column.
        {"world",
         {317, 146, 1.7639f, 1.6222f},
         30,
         "90°N:0 60°N:48 30°N:97 *0°:146 30°S:194 60°S:243 90°S:291 "
         "*180°:0 150°W:52 120°W:105 90°W:158 60°W:211 30°W:264 *0°:317 "
         "30°E:369 60°E:422 90°E:475 120°E:528 150°E:581 *180°:634",
         0,
         0},
        // 635 / 8 = 79.4 degrees wide: lines every 10 degrees, the equator off the image.
        {"regional",
         {200, 500, 8.0f, 8.0f},
         10,
         "60°N:20 50°N:100 40°N:180 30°N:260 "
         "*180°:-1240! 20°W:40 10°W:120 *0°:200 10°E:280 20°E:360 30°E:440 40°E:520 "
         "50°E:600 *180°:1640!",
         -1240,
         1006},
        // Three pixels to the east: -180 two columns inside, +180 three beyond the last.
        {"world shifted east",
         {320, 146, 1.7639f, 1.6222f},
         30,
         "90°N:0 60°N:48 30°N:97 *0°:146 30°S:194 60°S:243 90°S:291 "
         "*180°:2 150°W:55 120°W:108 90°W:161 60°W:214 30°W:267 *0°:320 "
         "30°E:372 60°E:425 90°E:478 120°E:531 150°E:584 *180°:637!",
         2,
         3},
        {"zero ratio x",
         {317, 146, 0.0f, 1.6222f},
         30,
         "90°N:0 60°N:48 30°N:97 *0°:146 30°S:194 60°S:243 90°S:291",
         std::nullopt,
         std::nullopt},
        {"zero ratio y, 87.6 degrees wide",
         {0, 146, 7.25f, 0.0f},
         10,
         "*180°:-1305! *0°:0 10°E:72 20°E:145 30°E:217 40°E:290 50°E:362 60°E:435 70°E:507 "
         "80°E:580 *180°:1305!",
         -1305,
         671},
        // 90E on column 635 and 30S on row 292, both just beyond the image.
        {"edges",
         {5, 142, 7.0f, 5.0f},
         30,
         "*0°:142 *180°:-1255! *0°:5 30°E:215 60°E:425 *180°:1265!",
         -1255,
         631},
        {"no ratios", {317, 146, kNaN, 0.0f}, 30, "", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Graticule graticule = GraticuleFor(c.calibration);
        EXPECT_EQ(GraticuleStep(c.calibration), c.step);
        EXPECT_EQ(Describe(graticule), c.lines);
        EXPECT_EQ(graticule.missAtWest, c.missAtWest);
        EXPECT_EQ(graticule.missAtEast, c.missAtEast);
    }
}

// The width in degrees is the image's width over the x ratio with its sign dropped: 360 / 4 = 90
// still gives 30, while 359 / 4 = 89.75 gives 10.
TEST(Graticule, ExactlyNinetyDegreesWideKeepsThirtyDegreeLines) {
    EXPECT_EQ(GraticuleStep({0, 0, 4.0f, 1.0f}, {360, 292}), 30);
    EXPECT_EQ(GraticuleStep({0, 0, 4.0f, 1.0f}, {359, 292}), 10);
    EXPECT_EQ(GraticuleStep({0, 0, -4.0f, 1.0f}, {359, 292}), 10);
    EXPECT_EQ(GraticuleStep({0, 0, -4.0f, 1.0f}, {360, 292}), 30);
}

// 180 * 3e7 = 5.4e9 is beyond what std::int32_t holds, so the miss is left empty instead of
// wrapped or clamped.
TEST(Graticule, MeridianWithoutAPixelHasNoMiss) {
    const Graticule graticule = GraticuleFor({0, 0, 3e7f, 1.0f});
    EXPECT_EQ(graticule.missAtWest, std::nullopt);
    EXPECT_EQ(graticule.missAtEast, std::nullopt);
}

// 0 and both signs of 180 belong to neither hemisphere, so they carry no letter.
TEST(Graticule, LabelsNameTheHemisphere) {
    struct Case {
        GraticuleAxis axis;
        int degrees;
        const char* label;
    };
    const Case cases[] = {
        {GraticuleAxis::Parallel, 0, "0°"},      {GraticuleAxis::Parallel, 60, "60°N"},
        {GraticuleAxis::Parallel, -90, "90°S"},  {GraticuleAxis::Meridian, 0, "0°"},
        {GraticuleAxis::Meridian, 30, "30°E"},   {GraticuleAxis::Meridian, -150, "150°W"},
        {GraticuleAxis::Meridian, -180, "180°"}, {GraticuleAxis::Meridian, 180, "180°"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GraticuleLabel(c.axis, c.degrees), c.label) << c.degrees;
    }
}

}  // namespace
}  // namespace maputil
