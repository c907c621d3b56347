/*
 * Tests FitToCoastlines on pictures whose true calibration is known, because they are drawn from
 * the same coastline table that the fit searches with. Each fitting test shifts and scales the
 * truth, or takes a start unrelated to it, and expects the fit to find its way back. Compare
 * judges the outcome in pixels across the picture instead of comparing the four numbers. The
 * remaining tests use night lights, where a refusal is allowed, and pictures without coasts, where
 * it is required.
 */
#include "geometry/CoastlineFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "resources/CoastlineTable.h"
#include "support/CoastlineMaps.h"
#include "support/Watchdog.h"

namespace maputil {
namespace {

using testing::MapStyle;

constexpr int kWidth = 635;
constexpr int kHeight = 292;
constexpr MapCalibration kWorld{317, 146, 1.7639f, 1.6222f};
// Regional maps: Europe at about 9 pixels a degree, south-east Asia at about 5, the Aegean
// at 12.
constexpr MapCalibration kEurope{226, 500, 9.0714f, 6.9524f};
// The zero point of a regional map can lie outside the picture. Here longitude 0 is 260 pixels
// left of it, so the left edge is at 260 / 5.2 = 50 degrees east.
constexpr MapCalibration kAsia{-260, 180, 5.2f, 5.0f};
constexpr MapCalibration kAegean{-250, 480, 12.0f, 12.0f};

// Over a lattice of the map's pixels: the largest and the mean distance between where the
// truth and the fit put the same longitude and latitude.
struct Misfit {
    double most = 0, mean = 0;
};
// Takes each lattice pixel to degrees with the truth and back to a pixel with the fit. A ratio
// that is 1 % off moves the left edge of kWorld by about 3.2 pixels, while a zero point off by one
// pixel moves the whole lattice by one. The truth's ratios must not be zero, as they are divisors.
Misfit Compare(const MapCalibration& truth, const MapCalibration& fit) {
    Misfit m;
    int n = 0;
    for (int y = 0; y <= kHeight; y += 16) {
        for (int x = 0; x <= kWidth; x += 16) {
            const double lon =
                (x - truth.LongitudeZeroInPixel) / double(truth.PixelRatioPerDegreeX);
            // Pixel rows count downwards and latitude upwards, hence the reversed subtraction here
            // and in dy.
            const double lat = (truth.LatitudeZeroInPixel - y) / double(truth.PixelRatioPerDegreeY);
            const double dx = lon * fit.PixelRatioPerDegreeX + fit.LongitudeZeroInPixel - x;
            const double dy = fit.LatitudeZeroInPixel - lat * fit.PixelRatioPerDegreeY - y;
            const double d = std::hypot(dx, dy);
            m.most = std::max(m.most, d);
            m.mean += d;
            ++n;
        }
    }
    // The lattice has 40 columns and 19 rows, so n is 760 and never zero.
    m.mean /= n;
    return m;
}

// Shifts the zero point by pixels and multiplies the ratios. Off(kWorld, 40, -40, 1.15f, 0.85f)
// starts the fit at (357, 106) with ratios of about 2.0285 and 1.3789.
MapCalibration Off(const MapCalibration& c, int dx, int dy, float fx, float fy) {
    return {c.LongitudeZeroInPixel + dx, c.LatitudeZeroInPixel + dy, c.PixelRatioPerDegreeX * fx,
            c.PixelRatioPerDegreeY * fy};
}

struct FitCase {
    const char* name;
    MapCalibration truth;
    MapStyle style;
    MapCalibration start;
};

// Draws the map from the truth, fits it from the start alone and measures what is left between the
// two.
void ExpectFits(const FitCase& c) {
    const auto picture = testing::RenderMap(Coastlines(), c.truth, kWidth, kHeight, c.style);
    const CoastlineFitResult result = FitToCoastlines(picture.View(), Coastlines(), c.start);
    // A failed ASSERT leaves this helper but not the loop that calls it, so the remaining cases
    // still run. The cast is needed because a scoped enum has no stream output.
    ASSERT_TRUE(result.calibration.has_value())
        << c.name << ": refused, " << static_cast<int>(result.refusal);
    const Misfit m = Compare(c.truth, *result.calibration);
    // One pixel at the worst point tolerates the rounding of the zero point to whole pixels; the
    // tighter mean rejects a fit that is shifted by a pixel throughout.
    EXPECT_LE(m.most, 1.0) << c.name;
    EXPECT_LE(m.mean, 0.25) << c.name;
    // The fit's own figures are checked too, since a good calibration reported with poor quality
    // would mislead whoever reads them.
    EXPECT_GT(result.quality.coastShare, 0.4) << c.name;
    EXPECT_LT(result.quality.meanDistance, 0.8) << c.name;
    std::printf("%-28s %d %d %.4f %.4f  most %.2f mean %.2f  share %.2f dist %.2f\n", c.name,
                result.calibration->LongitudeZeroInPixel, result.calibration->LatitudeZeroInPixel,
                result.calibration->PixelRatioPerDegreeX, result.calibration->PixelRatioPerDegreeY,
                m.most, m.mean, result.quality.coastShare, result.quality.meanDistance);
}

TEST(CoastlineFit, FindsTheCalibrationOfMapsInEveryStyle) {
    const FitCase cases[] = {
        {"world satellite", kWorld, MapStyle::Satellite, Off(kWorld, 40, -40, 1.15f, 0.85f)},
        {"world grey compressed", kWorld, MapStyle::GreyCompressed,
         Off(kWorld, -30, 20, 0.9f, 1.1f)},
        {"world atlas", kWorld, MapStyle::Atlas, Off(kWorld, 25, 25, 1.1f, 1.1f)},
        {"world dark", kWorld, MapStyle::Dark, Off(kWorld, -40, -10, 0.88f, 1.0f)},
        {"world inverted", kWorld, MapStyle::Inverted, Off(kWorld, 10, 30, 1.05f, 0.9f)},
        {"europe satellite", kEurope, MapStyle::Satellite, Off(kEurope, 30, -30, 1.1f, 0.9f)},
        {"europe atlas", kEurope, MapStyle::Atlas, Off(kEurope, -35, 20, 0.9f, 1.12f)},
        {"asia grey compressed", kAsia, MapStyle::GreyCompressed, Off(kAsia, 20, 20, 1.1f, 1.1f)},
        {"aegean dark", kAegean, MapStyle::Dark, Off(kAegean, -20, 30, 0.92f, 1.08f)},
        {"aegean inverted", kAegean, MapStyle::Inverted, Off(kAegean, 30, 10, 1.1f, 1.0f)},
    };
    for (const FitCase& c : cases) {
        ExpectFits(c);
    }
}

// The promised reach: 60 pixels and 20 % either way, at its very edge; a world map from
// anywhere.
TEST(CoastlineFit, CapturesFromTheEdgesOfItsReach) {
    // The first row starts from (377, 206) with ratios of about 2.117 and 1.947. The starts of
    // ones and zeros say nothing about the map, and a ratio of zero must not upset the search.
    const FitCase cases[] = {
        {"world +60 +60 x1.2", kWorld, MapStyle::Satellite, Off(kWorld, 60, 60, 1.2f, 1.2f)},
        {"world -60 -60 x0.8", kWorld, MapStyle::Atlas, Off(kWorld, -60, -60, 0.8f, 0.8f)},
        {"world from all ones", kWorld, MapStyle::Satellite, {1, 1, 1.0f, 1.0f}},
        {"world from zeros", kWorld, MapStyle::Dark, {0, 0, 0.0f, 0.0f}},
        {"europe +60 -60 x1.2 x0.8", kEurope, MapStyle::Satellite,
         Off(kEurope, 60, -60, 1.2f, 0.8f)},
        {"europe -60 +60 x0.8 x1.2", kEurope, MapStyle::Atlas, Off(kEurope, -60, 60, 0.8f, 1.2f)},
    };
    for (const FitCase& c : cases) {
        ExpectFits(c);
    }
}

// Lights at night show little coastline: the fit may refuse, but what it gives is right.
TEST(CoastlineFit, CityLightsAreFittedRightOrRefused) {
    for (const MapCalibration& truth : {kWorld, kEurope}) {
        const auto picture = testing::CityLightsPicture(Coastlines(), truth, kWidth, kHeight);
        // The starts are the exact truth, a guess within reach and one that is useless, so neither
        // a good nor a bad start may lead to a wrong answer.
        for (const MapCalibration& start :
             {truth, Off(truth, 40, -40, 1.15f, 0.85f), MapCalibration{1, 1, 1.0f, 1.0f}}) {
            const CoastlineFitResult result = FitToCoastlines(picture.View(), Coastlines(), start);
            if (result.calibration) {
                const Misfit m = Compare(truth, *result.calibration);
                EXPECT_LE(m.most, 1.0);
                EXPECT_LE(m.mean, 0.25);
            } else {
                // A result without a calibration has to carry a reason.
                EXPECT_NE(result.refusal, CoastlineFitRefusal::None);
            }
        }
    }
}

// Whatever the picture, the fit ends, and quickly: a hang fails at once.
TEST(CoastlineFit, RefusesPicturesWithoutTrustworthyCoasts) {
    // A named local, so it watches until the test returns, the drawing of the pictures included.
    const testing::Watchdog watchdog(60);
    const struct {
        const char* name;
        testing::TestPicture picture;
        CoastlineFitRefusal refusal;
    } cases[] = {
        {"plain", testing::PlainPicture(kWidth, kHeight), CoastlineFitRefusal::NoEdges},
        {"noise", testing::NoisePicture(kWidth, kHeight), CoastlineFitRefusal::NoMatch},
        {"stripes", testing::StripesPicture(kWidth, kHeight), CoastlineFitRefusal::NoMatch},
        {"shapes", testing::ShapesPicture(kWidth, kHeight), CoastlineFitRefusal::NoMatch},
        {"one pixel", testing::NoisePicture(1, 1), CoastlineFitRefusal::NoEdges},
        {"a column of noise", testing::NoisePicture(3, 4000), CoastlineFitRefusal::NoMatch},
    };
    for (const auto& c : cases) {
        // Two plausible calibrations and one useless one: a believable start must not persuade the
        // fit to accept a picture that has no coast.
        for (const MapCalibration& start : {kWorld, kEurope, MapCalibration{1, 1, 1.0f, 1.0f}}) {
            const CoastlineFitResult result =
                FitToCoastlines(c.picture.View(), Coastlines(), start);
            EXPECT_FALSE(result.calibration.has_value()) << c.name;
            EXPECT_NE(result.refusal, CoastlineFitRefusal::None) << c.name;
        }
    }
}

}  // namespace
}  // namespace maputil
