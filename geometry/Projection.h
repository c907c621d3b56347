#pragma once

#include <cstdint>

#include "geometry/PixelPoint.h"
#include "mapdata/MapCalibration.h"

namespace maputil {

// The pixel of a longitude/latitude (degrees, east and north positive) on an equirectangular
// map: x grows with longitude to the right, y falls as latitude grows (north is up).
//   x = truncate(longitude * ratio x + zero x)
//   y = truncate(zero y - latitude * ratio y)
// computed in double precision and truncated toward zero (-3.7 gives -3).
PixelPoint ProjectPoint(const MapCalibration& calibration, float longitude, float latitude);

// Toward zero, as the 32-bit processor's conversion does; a value that has no 32-bit pixel
// (too large, infinite or NaN) becomes the processor's "integer indefinite", INT32_MIN.
std::int32_t TruncateToPixel(double value);

}  // namespace maputil
