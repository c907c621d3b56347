/*
 * Works out which parallels and meridians to draw over a map, at which pixel, and how far the
 * map's sides are from the 180 degree meridians. GraticuleFor picks one step from the longitude
 * span and uses it for both axes, then has AddLines project, filter and label the lines. An axis
 * with an unusable ratio is skipped before anything is projected on it.
 */
#include "geometry/Graticule.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "geometry/Projection.h"

namespace maputil {
namespace {

// Written so that NaN fails too.
bool HasDegrees(float ratio) {
    return ratio > 0.0f || ratio < 0.0f;
}

// Only the pixel along the line's own axis is read; the other coordinate is a filler of 0.
std::int32_t PixelOf(const MapCalibration& calibration, GraticuleAxis axis, int degrees) {
    const auto value = static_cast<float>(degrees);
    return axis == GraticuleAxis::Meridian ? ProjectPoint(calibration, value, 0.0f).x
                                           : ProjectPoint(calibration, 0.0f, value).y;
}

void AddLines(Graticule& graticule, const MapCalibration& calibration, ImageSize map,
              GraticuleAxis axis, int step) {
    const bool meridian = axis == GraticuleAxis::Meridian;
    const int limit = meridian ? 180 : 90;
    const int extent = meridian ? map.width : map.height;
    // Parallels go north to south and meridians west to east, so both run down the pixels.
    for (int i = -limit / step; i <= limit / step; ++i) {
        const int degrees = meridian ? i * step : -i * step;
        const std::int32_t pixel = PixelOf(calibration, axis, degrees);
        const bool onImage = pixel >= 0 && pixel < extent;
        const bool antimeridian = meridian && std::abs(degrees) == 180;
        if (!onImage && !antimeridian) {
            continue;
        }
        const bool major = degrees == 0 || antimeridian;
        graticule.lines.push_back({axis, major ? GraticuleStyle::Major : GraticuleStyle::Minor,
                                   degrees, pixel, onImage, GraticuleLabel(axis, degrees)});
    }
}

// A meridian without a 32-bit pixel, or one too far out to count in 32 bits, has no miss.
std::optional<std::int32_t> Miss(std::int32_t column, std::int32_t edge) {
    if (column == std::numeric_limits<std::int32_t>::min()) {
        return std::nullopt;
    }
    // Taken in 64 bits because a column near the lower limit minus a positive edge would overflow
    // 32. With an edge of 0 or more the result cannot exceed the column, so only the lower limit
    // is tested.
    const std::int64_t miss = std::int64_t{column} - edge;
    if (miss < std::numeric_limits<std::int32_t>::min()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(miss);
}

}  // namespace

int GraticuleStep(const MapCalibration& calibration, ImageSize map) {
    const auto west = LongitudeAtPixel(calibration, 0);
    const auto east = LongitudeAtPixel(calibration, map.width);
    if (!west || !east) {
        return 30;
    }
    // The absolute value lets a mirrored map, with a negative ratio, count the same. A span of 80
    // degrees gives 10, one of exactly 90 gives 30.
    return std::fabs(*east - *west) < 90.0 ? 10 : 30;
}

Graticule GraticuleFor(const MapCalibration& calibration, ImageSize map) {
    Graticule graticule;
    const int step = GraticuleStep(calibration, map);
    if (HasDegrees(calibration.PixelRatioPerDegreeY)) {
        AddLines(graticule, calibration, map, GraticuleAxis::Parallel, step);
    }
    if (HasDegrees(calibration.PixelRatioPerDegreeX)) {
        AddLines(graticule, calibration, map, GraticuleAxis::Meridian, step);
        // At ratio 1, zero point 180 and width 360, -180 falls on column 0 and misses by 0, while
        // +180 falls on column 360 and misses the last column, 359, by 1.
        graticule.missAtWest = Miss(PixelOf(calibration, GraticuleAxis::Meridian, -180), 0);
        graticule.missAtEast =
            Miss(PixelOf(calibration, GraticuleAxis::Meridian, 180), map.width - 1);
    }
    return graticule;
}

std::string GraticuleLabel(GraticuleAxis axis, int degrees) {
    const std::string number = std::to_string(std::abs(degrees)) + "\u00b0";
    // These degrees read the same from either side, so they get no letter.
    if (degrees == 0 || (axis == GraticuleAxis::Meridian && std::abs(degrees) == 180)) {
        return number;
    }
    if (axis == GraticuleAxis::Meridian) {
        return number + (degrees > 0 ? "E" : "W");
    }
    return number + (degrees > 0 ? "N" : "S");
}

}  // namespace maputil
