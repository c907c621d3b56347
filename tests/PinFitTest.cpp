/*
 * Tests the two calculations behind matching a map's calibration to pins, each pin being a place
 * and the pixel it belongs on. MeasureLeftoverError reports how far an existing calibration misses
 * the pins, split into a common shift and what remains per pin. FitToPins works out a new
 * calibration from two pins, or returns the reason it cannot. Fits are checked through the
 * calibration file's text form and ProjectPoint, since a fit is of use only if it still hits its
 * pins after being saved and loaded.
 */
#include "geometry/PinFit.h"

#include <gtest/gtest.h>

#include <sstream>

#include "geometry/Projection.h"
#include "mapdata/CalibrationFile.h"

namespace maputil {
namespace {

// Longitude comes first, then latitude.
constexpr GeoPoint kRome{12.5054f, 41.8901f};
constexpr GeoPoint kCapeTown{18.4451f, -33.9534f};
constexpr GeoPoint kLondon{-0.1264f, 51.5086f};
constexpr GeoPoint kTokyo{139.7508f, 35.664f};
constexpr GeoPoint kGeneva{6.1399f, 46.2036f};
constexpr GeoPoint kReykjavik{-21.9108f, 64.1327f};
constexpr GeoPoint kSanLuca{-109.9128f, 22.8848f};

// The offsets, pin minus cross, are (3, -2), (6, -4) and (0, 0). For the first two the mean is
// (4.5, -3), which leaves (-1.5, 1) and (1.5, -1).
TEST(LeftoverError, ShiftIsTheMeanOffsetAndResidualsWhatNoShiftFixes) {
    const MapCalibration calibration{100, 100, 2.0f, 2.0f};
    // Crosses at (120, 80), (180, 140) and (240, 20).
    const Pin pins[] = {
        {{10.0f, 10.0f}, {123, 78}},
        {{40.0f, -20.0f}, {186, 136}},
        {{70.0f, 40.0f}, {240, 20}},
    };
    struct Case {
        const char* name;
        std::size_t count;
        LeftoverError expected;
    };
    // The ratios are the slope of a least squares line through the pins. For three pins the
    // longitudes lie -30, 0 and 30 from their mean and the columns -60, 3 and 57, so X is (1800 +
    // 1710) / 1800. One pin has no spread and so gives no ratio.
    const Case cases[] = {
        {"none", 0, {}},
        {"one", 1, {{3.0, -2.0}, {{0.0, 0.0}}, std::nullopt, std::nullopt}},
        {"two", 2, {{4.5, -3.0}, {{-1.5, 1.0}, {1.5, -1.0}}, 63.0 / 30.0, 58.0 / 30.0}},
        {"three",
         3,
         {{3.0, -2.0}, {{0.0, 0.0}, {3.0, -2.0}, {-3.0, 2.0}}, 3510.0 / 1800.0, 3480.0 / 1800.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LeftoverError error =
            MeasureLeftoverError(calibration, std::span(pins).first(c.count));
        // Exact comparison works here because the ratio of 2 and the halves in the results have
        // exact binary forms.
        EXPECT_EQ(error.shift, c.expected.shift);
        EXPECT_EQ(error.residuals, c.expected.residuals);
        ASSERT_EQ(error.fittingRatioX.has_value(), c.expected.fittingRatioX.has_value());
        ASSERT_EQ(error.fittingRatioY.has_value(), c.expected.fittingRatioY.has_value());
        if (c.expected.fittingRatioX) {
            EXPECT_DOUBLE_EQ(*error.fittingRatioX, *c.expected.fittingRatioX);
            EXPECT_DOUBLE_EQ(*error.fittingRatioY, *c.expected.fittingRatioY);
        }
    }
}

TEST(LeftoverError, PlacesOnOneMeridianGiveNoRatioX) {
    // The longitudes differ by only 0.00005 degrees, which counts as the same meridian. The
    // latitudes are 30 degrees apart, so ratio Y is still found: (136 - 78) / 30.
    const Pin pins[] = {{{10.0f, 10.0f}, {123, 78}}, {{10.00005f, -20.0f}, {186, 136}}};
    const LeftoverError error = MeasureLeftoverError({100, 100, 2.0f, 2.0f}, pins);
    EXPECT_EQ(error.fittingRatioX, std::nullopt);
    EXPECT_DOUBLE_EQ(*error.fittingRatioY, 58.0 / 30.0);
}

// A fit, written and read back, puts both places exactly on their pins.
TEST(PinFit, WrittenAndReadBackBothPlacesLandOnTheirPins) {
    struct Case {
        const char* name;
        Pin first, second;
    };
    // The pins need not match any existing calibration, and the places may come in either order,
    // as the swapped regional pair shows.
    const Case cases[] = {
        {"world, as drawn today", {kRome, {339, 78}}, {kCapeTown, {349, 201}}},
        {"world, both off by pixels", {kRome, {341, 76}}, {kCapeTown, {350, 204}}},
        {"world, far apart", {kLondon, {316, 62}}, {kTokyo, {565, 89}}},
        {"world, west to north", {kSanLuca, {123, 109}}, {kReykjavik, {278, 42}}},
        {"a place on both zero lines", {{0.0f, 0.0f}, {317, 146}}, {{90.0f, 45.0f}, {476, 73}}},
        {"regional", {kGeneva, {412, 260}}, {kLondon, {290, 150}}},
        {"regional, pins swapped", {kLondon, {290, 150}}, {kGeneva, {412, 260}}},
        {"regional, a pixel apart", {kGeneva, {300, 200}}, {kLondon, {299, 199}}},
        // Ratios steep enough that the first guess of the zero point misses a pin.
        {"steep in y", {{-82.8260f, -25.8243f}, {568, 219}}, {{-25.8872f, 68.6415f}, {612, 3}}},
        // The four-decimal ratio nearest the pins' centres puts a place just off its pin.
        {"a grid step beside the nearest ratio",
         {{58.8034f, 29.7102f}, {592, 102}},
         {{30.6162f, -46.0301f}, {274, 214}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fit = FitToPins(c.first, c.second);
        // Asserted first, because std::get throws when the variant holds a refusal instead.
        ASSERT_TRUE(std::holds_alternative<PinFit>(fit));
        EXPECT_TRUE(std::get<PinFit>(fit).onPins);
        std::istringstream file(FormatCalibration(std::get<PinFit>(fit).calibration));
        const CalibrationReadResult read = ReadCalibration(file);
        ASSERT_EQ(read.outcome, CalibrationReadOutcome::Complete);
        // The file must give back the very same values, so the fit has to hold ratios already
        // rounded to what the file can carry. Rounding only when writing could move a place off
        // its pin.
        EXPECT_EQ(read.calibration, std::get<PinFit>(fit).calibration);
        EXPECT_EQ(ProjectPoint(read.calibration, c.first.place), c.first.pixel);
        EXPECT_EQ(ProjectPoint(read.calibration, c.second.place), c.second.pixel);
    }
}

TEST(PinFit, AimsAtThePixelCentres) {
    // With one place on both zero lines the zero point is its pin, and the ratio alone
    // carries the other place to the centre of its pin, to within a four-decimal step.
    const PinFit fit =
        std::get<PinFit>(FitToPins({{0.0f, 0.0f}, {317, 146}}, {{90.0f, 45.0f}, {476, 73}}));
    // Projection cuts off the fraction, so pixel 476 covers 476 up to 477 and its centre is 476.5.
    // Half a four-decimal step, 0.00005, over 90 degrees is 0.0045 pixels, just inside the
    // tolerance; over 45 degrees it is 0.00225.
    EXPECT_NEAR(90.0 * fit.calibration.PixelRatioPerDegreeX + 317, 476.5, 0.005);
    EXPECT_NEAR(146 - 45.0 * fit.calibration.PixelRatioPerDegreeY, 73.5, 0.003);
}

TEST(PinFit, TheWorldMapsOwnCrossesGiveBackItsCalibration) {
    const MapCalibration world{317, 146, 1.7639f, 1.6222f};
    const Pin london{kLondon, ProjectPoint(world, kLondon)};
    const Pin capeTown{kCapeTown, ProjectPoint(world, kCapeTown)};
    // The pins are whole pixels, so the ratios come back only roughly: 33 columns over 18.5715
    // degrees are about 1.777 per degree, not 1.7639. The zero point still has to match exactly.
    const PinFit fit = std::get<PinFit>(FitToPins(london, capeTown));
    EXPECT_EQ(fit.calibration.LongitudeZeroInPixel, 317);
    EXPECT_EQ(fit.calibration.LatitudeZeroInPixel, 146);
    EXPECT_NEAR(fit.calibration.PixelRatioPerDegreeX, 1.7639f, 0.05f);
    EXPECT_NEAR(fit.calibration.PixelRatioPerDegreeY, 1.6222f, 0.05f);
}

TEST(PinFit, RefusesPlacesThatCannotFixBothRatios) {
    struct Case {
        const char* name;
        Pin first, second;
        PinFitRefusal refusal;
    };
    // Longitude is checked before latitude, so one place given twice is refused as SameLongitude.
    // The pins must lie the same way round as the places: Cape Town is east of Rome, so its column
    // must be the greater, and equal columns are refused too. In the last case 600 columns over 10
    // degrees make 60 per degree, which puts the zero at 2147483000 + 20 * 60 = 2147484200, above
    // the 32-bit limit of 2147483647.
    const Case cases[] = {
        {"one longitude",
         {{12.5f, 41.0f}, {339, 78}},
         {{12.5f, -33.0f}, {349, 201}},
         PinFitRefusal::SameLongitude},
        {"nearly one longitude",
         {{12.5f, 41.0f}, {339, 78}},
         {{12.50005f, -33.0f}, {349, 201}},
         PinFitRefusal::SameLongitude},
        {"one latitude",
         {{12.5f, 41.0f}, {339, 78}},
         {{18.5f, 41.0f}, {349, 201}},
         PinFitRefusal::SameLatitude},
        {"one place", {kRome, {339, 78}}, {kRome, {349, 201}}, PinFitRefusal::SameLongitude},
        {"pins east to west",
         {kRome, {349, 78}},
         {kCapeTown, {339, 201}},
         PinFitRefusal::NotEastward},
        {"pins in one column",
         {kRome, {339, 78}},
         {kCapeTown, {339, 201}},
         PinFitRefusal::NotEastward},
        {"pins south to north",
         {kRome, {339, 201}},
         {kCapeTown, {349, 78}},
         PinFitRefusal::NotNorthward},
        {"zero beyond 32 bits",
         {{-20.0f, 41.0f}, {2147483000, 78}},
         {{-10.0f, -33.0f}, {2147483600, 201}},
         PinFitRefusal::ZeroBeyondPixels},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fit = FitToPins(c.first, c.second);
        ASSERT_TRUE(std::holds_alternative<PinFitRefusal>(fit));
        EXPECT_EQ(std::get<PinFitRefusal>(fit), c.refusal);
    }
}

}  // namespace
}  // namespace maputil
