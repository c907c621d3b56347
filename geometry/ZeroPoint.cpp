/*
 * Moves a calibration's zero point by whole pixels, stopping at the 32-bit limits instead of
 * wrapping round. NudgeZeroPoint changes the calibration in place, while NudgeStep and
 * ShiftedCoordinate only return a number for the caller to use.
 */
#include "geometry/ZeroPoint.h"

#include <algorithm>
#include <limits>

namespace maputil {
namespace {

// The 64-bit change widens the sum, so INT32_MAX plus 10 is clamped back to INT32_MAX.
std::int32_t SaturatingAdd(std::int32_t value, std::int64_t change) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value + change, kMin, kMax));
}

}  // namespace

std::int32_t NudgeStep(Modifiers held) {
    if (held.shift) {
        return 10;
    }
    return held.control ? 100 : 1;
}

void NudgeZeroPoint(MapCalibration& calibration, NudgeDirection direction, std::int32_t step) {
    switch (direction) {
        case NudgeDirection::Left:
            calibration.LongitudeZeroInPixel =
                SaturatingAdd(calibration.LongitudeZeroInPixel, -step);
            break;
        case NudgeDirection::Right:
            calibration.LongitudeZeroInPixel =
                SaturatingAdd(calibration.LongitudeZeroInPixel, step);
            break;
        // Rows count downwards, so up subtracts: a zero row of 500 with a step of 10 becomes 490.
        case NudgeDirection::Up:
            calibration.LatitudeZeroInPixel = SaturatingAdd(calibration.LatitudeZeroInPixel, -step);
            break;
        case NudgeDirection::Down:
            calibration.LatitudeZeroInPixel = SaturatingAdd(calibration.LatitudeZeroInPixel, step);
            break;
    }
}

// Clamped only after both terms are in: INT32_MAX moved from 10 to 5 ends 5 lower, although the
// sum passes the limit on the way.
std::int32_t ShiftedCoordinate(std::int32_t value, std::int32_t from, std::int32_t to) {
    const std::int64_t moved = std::int64_t{value} + to - from;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        moved, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace maputil
