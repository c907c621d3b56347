/*
 * Converts degrees to pixels and back with one linear scale per axis. ProjectPoint truncates to
 * whole pixels, while the two inverse functions start from a pixel's centre and share Divide,
 * which guards against a ratio that cannot be divided by. Results depend on the arguments alone.
 */
#include "geometry/Projection.h"

#include <limits>

namespace maputil {

std::int32_t TruncateToPixel(double value) {
    constexpr double kLowest = -2147483649.0;  // everything above truncates into range
    constexpr double kBeyond = 2147483648.0;
    // Both bounds are exclusive: 2147483647.9 still truncates to INT32_MAX. NaN fails the
    // comparisons, and casting what is refused here would be undefined.
    if (!(value > kLowest && value < kBeyond)) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

PixelPoint ProjectPoint(const MapCalibration& calibration, float longitude, float latitude) {
    // With zeros at 100 and ratios of 2.5, longitude 10 lands on column 125 and latitude 10 on row
    // 75.
    const double x = static_cast<double>(longitude) * calibration.PixelRatioPerDegreeX +
                     calibration.LongitudeZeroInPixel;
    const double y = calibration.LatitudeZeroInPixel -
                     static_cast<double>(latitude) * calibration.PixelRatioPerDegreeY;
    return {TruncateToPixel(x), TruncateToPixel(y)};
}

}  // namespace maputil

namespace maputil {
namespace {

std::optional<double> Divide(double distance, float ratio) {
    // Written so that NaN fails too.
    if (!(ratio > 0.0f || ratio < 0.0f)) {
        return std::nullopt;
    }
    return distance / static_cast<double>(ratio);
}

}  // namespace

// With zero at 100 and a ratio of 2.5, column 125 gives 25.5 / 2.5 = 10.2 degrees.
std::optional<double> LongitudeAtPixel(const MapCalibration& calibration, std::int32_t x) {
    return Divide(static_cast<double>(x) + 0.5 - calibration.LongitudeZeroInPixel,
                  calibration.PixelRatioPerDegreeX);
}

std::optional<double> LatitudeAtPixel(const MapCalibration& calibration, std::int32_t y) {
    return Divide(
        static_cast<double>(calibration.LatitudeZeroInPixel) - (static_cast<double>(y) + 0.5),
        calibration.PixelRatioPerDegreeY);
}

}  // namespace maputil
