#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mapdata/MapCalibration.h"
#include "mapdata/MapImageSize.h"

namespace maputil {

enum class GraticuleAxis {
    Parallel,  // a line of latitude: a pixel row
    Meridian,  // a line of longitude: a pixel column
};

enum class GraticuleStyle {
    Major,  // the equator, the prime meridian and the meridians of -180 and +180
    Minor,  // every GraticuleStep degrees
};

struct GraticuleLine {
    GraticuleAxis axis = GraticuleAxis::Parallel;
    GraticuleStyle style = GraticuleStyle::Minor;
    int degrees = 0;         // -90..90 for a parallel, -180..180 for a meridian
    std::int32_t pixel = 0;  // the row or column, truncated as ProjectPoint truncates
    bool onImage = false;    // only the meridians of -180 and +180 are ever reported off it
    std::string label;       // "0°", "30°E", "60°S", "180°" (UTF-8)

    friend bool operator==(const GraticuleLine&, const GraticuleLine&) = default;
};

// How far the meridians of -180 and +180 fall from the image's outer columns, in pixels:
//   missAtWest = column of -180 minus 0
//   missAtEast = column of +180 minus (width - 1)
// 0 means the meridian lies on the edge column; a positive value means that many columns to
// the right of it (inside the image at the west, beyond it at the east), a negative one to the
// left. nullopt when ratio x is zero or not a number, or the meridian has no 32-bit pixel.
struct Graticule {
    std::vector<GraticuleLine> lines;  // parallels north to south, then meridians west to east
    std::optional<std::int32_t> missAtWest;
    std::optional<std::int32_t> missAtEast;

    friend bool operator==(const Graticule&, const Graticule&) = default;
};

// Degrees between minor lines: 30, or 10 when the image spans less than 90 degrees of
// longitude (width / |ratio x|, from the inverse projection at both edges). 30 when ratio x
// is zero or not a number.
int GraticuleStep(const MapCalibration& calibration, ImageSize map = MapImageSize);

// The lines of the calibration that meet the image, plus the meridians of -180 and +180
// wherever they fall. An axis whose ratio is zero or not a number has no lines.
Graticule GraticuleFor(const MapCalibration& calibration, ImageSize map = MapImageSize);

// The degree label of a line: "0°" for the equator and the prime meridian, "180°" for both
// meridians of +-180, otherwise the degrees with N/S or E/W.
std::string GraticuleLabel(GraticuleAxis axis, int degrees);

}  // namespace maputil
