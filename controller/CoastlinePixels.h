#pragma once

#include <vector>

#include "geometry/PixelPoint.h"
#include "mapdata/MapCalibration.h"

namespace maputil {

// The pixels of the coasts on the map image, as the calibration puts them: each coast from one
// whole pixel to the next as a mark's line is drawn (stepped along its major axis, the other
// coordinate rounded), so that the paint only sets pixels.
std::vector<PixelPoint> CoastlinePixels(const MapCalibration& calibration);

}  // namespace maputil
