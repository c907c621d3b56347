#pragma once

#include <cstdint>
#include <optional>

#include "geometry/GeoPoint.h"
#include "geometry/PixelPoint.h"
#include "mapdata/MapCalibration.h"

namespace maputil {

// An equirectangular map: x grows with longitude to the right, y falls as latitude grows
// (north is up). Pixels count from the image's top-left corner.
//   x = truncate(longitude * ratio x + zero x)
//   y = truncate(zero y - latitude * ratio y)
// computed in double precision and truncated toward zero (-3.7 gives -3).
PixelPoint ProjectPoint(const MapCalibration& calibration, float longitude, float latitude);
inline PixelPoint ProjectPoint(const MapCalibration& calibration, GeoPoint point) {
    return ProjectPoint(calibration, point.longitude, point.latitude);
}

// The way back, for the centre of a pixel (x + 0.5, y + 0.5), in double precision:
//   longitude = (x + 0.5 - zero x) / ratio x
//   latitude  = (zero y - (y + 0.5)) / ratio y
// nullopt for an axis whose ratio is zero (or not a number): it has no degrees to give.
std::optional<double> LongitudeAtPixel(const MapCalibration& calibration, std::int32_t x);
std::optional<double> LatitudeAtPixel(const MapCalibration& calibration, std::int32_t y);

// Toward zero, as the 32-bit processor's conversion does; a value that has no 32-bit pixel
// (too large, infinite or NaN) becomes the processor's "integer indefinite", INT32_MIN.
std::int32_t TruncateToPixel(double value);

}  // namespace maputil
